# What `cmake --install` puts on a machine for a distribution (GNUInstallDirs), and the Debian
# package CPack makes of it (`cpack -G DEB` in a release build). The windowed program lives in
# a folder of its own with its help file beside it, and is started through a link in bindir.
include(GNUInstallDirs)
set(brx_private_dir ${CMAKE_INSTALL_LIBEXECDIR}/brixtol)
set(data ${CMAKE_CURRENT_SOURCE_DIR}/data)
include(${CMAKE_CURRENT_SOURCE_DIR}/package_files.cmake)

if(BRX_GUI)
  install(TARGETS brixtol RUNTIME DESTINATION ${brx_private_dir})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/help/Brixtol.html DESTINATION ${brx_private_dir})
  file(RELATIVE_PATH brx_link_target /${CMAKE_INSTALL_BINDIR} /${brx_private_dir}/brixtol)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ${brx_link_target} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/brixtol\" SYMBOLIC)")
  install(FILES ${package_files_dir}/brixtol.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # brxtole beside the renamer, and the file managers' actions naming it. Dolphin and Nemo
  # read system-wide folders; Nautilus scripts exist only per user and Thunar reads one
  # uca.xml (the user's, else the one its own package ships), so those two go to
  # share/brixtol for a user to copy (README.md says how); the installer brxinst puts them
  # in place per user.
  install(TARGETS brxtole RUNTIME DESTINATION ${brx_private_dir})
  set(action_places
      "DolphinMenu|${CMAKE_INSTALL_DATADIR}/kio/servicemenus|0644"
      "NemoAction|${CMAKE_INSTALL_DATADIR}/nemo/actions|0644"
      "NautilusScript|${CMAKE_INSTALL_DATADIR}/brixtol/nautilus-scripts|0755"
      "ThunarActions|${CMAKE_INSTALL_DATADIR}/brixtol|0644")
  set(script "include(\"${CMAKE_CURRENT_SOURCE_DIR}/install_action.cmake\")\n")
  foreach(action IN LISTS BRX_MENU_ACTIONS)
    string(REPLACE "|" ";" fields "${action}")
    list(GET fields 0 file)
    list(GET fields 1 place)
    foreach(where IN LISTS action_places)
      string(REPLACE "|" ";" where "${where}")
      list(GET where 0 kind)
      list(GET where 1 destination)
      list(GET where 2 mode)
      if(kind STREQUAL place)
        string(APPEND script "brx_install_action(\"${BRX_ACTIONS_DIR}/${file}\" \"${destination}\" ${mode} "
                             "\"${brx_private_dir}\" \"${CMAKE_CURRENT_BINARY_DIR}/installed-actions\")\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/install_actions.cmake "${script}")
  install(SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/install_actions.cmake)
endif()
install(TARGETS brixtol-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${package_files_dir}/brixtol-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The shell completions, where bash-completion, zsh and fish look for them.
install(FILES ${BRX_CLI_DOCS_DIR}/bash/brixtol-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${BRX_CLI_DOCS_DIR}/zsh/_brixtol-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${BRX_CLI_DOCS_DIR}/fish/brixtol-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(DIRECTORY ${integration_dir}/applications ${integration_dir}/mime DESTINATION ${CMAKE_INSTALL_DATADIR})
install(FILES ${data}/com.tarmelon.Brixtol.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/icons/com.tarmelon.Brixtol.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${data}/icons/application-x-brixtol-list.svg ${data}/icons/application-x-brixtol-settings.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
foreach(size IN LISTS BRX_ICON_SIZES)
  install(FILES ${package_files_dir}/icons/${size}x${size}/apps/com.tarmelon.Brixtol.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  install(FILES ${package_files_dir}/icons/${size}x${size}/mimetypes/application-x-brixtol-list.png
                ${package_files_dir}/icons/${size}x${size}/mimetypes/application-x-brixtol-settings.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes)
endforeach()
install(FILES ${data}/Readme.txt ${package_files_dir}/copyright ${package_files_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brixtol)

set(CPACK_PACKAGE_NAME brixtol)
set(CPACK_PACKAGE_VENDOR "Tarmelon")
set(CPACK_PACKAGE_CONTACT "${BRX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer with a preview of every change")
set(CPACK_PACKAGE_DESCRIPTION "Brixtol renames many files in one batch: numbered names, case changes,
a small pattern language and date codes, new time stamps and attributes,
always after a preview that shows every change and every name conflict.
brixtol-cli does the same from the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Find and replace needs PCRE2 10.34 or later (names that are no UTF-8), case changes beyond
# A-Z need ICU; named here as well as by dpkg-shlibdeps, whose findings are added to them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BRX_PACKAGE_ICU QUIET icu-uc)
string(REGEX MATCH "^[0-9]+" brx_icu_major "${BRX_PACKAGE_ICU_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpcre2-8-0 (>= 10.34), libicu${brx_icu_major}")
# Without qt6-wayland the windows do not open on a Wayland session; xdg-utils opens the help.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, shared-mime-info, desktop-file-utils")
# The programs stripped, their debugging information kept beside the package (debug/).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/split_debug_info.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
