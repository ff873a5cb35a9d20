# Files a distribution package carries besides the programs, made at build time: the manual
# pages and the changelog compressed (gzip -9n, so that the same input gives the same bytes),
# the copyright file in Debian's machine-readable form from LICENSE, and the hicolor PNG icons
# rendered from the SVGs.
set(package_files_dir ${CMAKE_CURRENT_BINARY_DIR}/package-files)

# brx_gzip(OUTPUT INPUT): OUTPUT is INPUT compressed.
function(brx_gzip output input)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${input} ${output}
    DEPENDS ${input} VERBATIM)
endfunction()

set(BRX_MAINTAINER "Tarmelon <brixtol@tarmelon.com>" CACHE STRING "The maintainer the Debian package names")
configure_file(${data}/changelog.in ${package_files_dir}/changelog @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE ${package_files_dir}/copyright.new
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Brixtol
Upstream-Contact: ${BRX_MAINTAINER}

Files: *
Copyright: 2026 Tarmelon
License: LicenseRef-proprietary
 ${license_text}
")
configure_file(${package_files_dir}/copyright.new ${package_files_dir}/copyright COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

set(compressed ${package_files_dir}/brixtol-cli.1.gz ${package_files_dir}/changelog.gz)
brx_gzip(${package_files_dir}/brixtol-cli.1.gz ${BRX_CLI_DOCS_DIR}/brixtol-cli.1)
brx_gzip(${package_files_dir}/changelog.gz ${package_files_dir}/changelog)
if(BRX_GUI)
  brx_gzip(${package_files_dir}/brixtol.1.gz ${data}/brixtol.1)
  list(APPEND compressed ${package_files_dir}/brixtol.1.gz)
endif()

find_program(BRX_RSVG_CONVERT rsvg-convert REQUIRED)
set(BRX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(png_icons)
foreach(icon apps/com.tarmelon.Brixtol mimetypes/application-x-brixtol-list mimetypes/application-x-brixtol-settings)
  get_filename_component(name ${icon} NAME)
  foreach(size IN LISTS BRX_ICON_SIZES)
    set(png ${package_files_dir}/icons/${size}x${size}/${icon}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package_files_dir}/icons/${size}x${size}/${icon}/..
      COMMAND ${BRX_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${data}/icons/${name}.svg
      DEPENDS ${data}/icons/${name}.svg VERBATIM)
    list(APPEND png_icons ${png})
  endforeach()
endforeach()
add_custom_target(brx_package_files ALL DEPENDS ${compressed} ${png_icons})
add_dependencies(brx_package_files brx_cli_docs_files)
