# Used by `cmake --install`: brx_install_action(SOURCE DESTINATION MODE BRXTOLE_DIR) installs
# one file-manager action file into DESTINATION (relative to the prefix) with @BRXTOLE@
# replaced by brxtole's installed path. The placeholder stands inside quotes in every action
# file, so a path that would need escaping there is refused instead of being written wrongly.
function(brx_install_action source destination mode brxtole_dir staging)
  set(brxtole "${CMAKE_INSTALL_PREFIX}/${brxtole_dir}/brxtole")
  if(NOT brxtole MATCHES "^[A-Za-z0-9/._+-]+$")
    message(FATAL_ERROR "The action files cannot name brxtole at ${brxtole}: choose a prefix of "
                        "letters, digits and / . _ + - only.")
  endif()
  file(READ "${source}" text)
  string(REPLACE "@BRXTOLE@" "${brxtole}" text "${text}")
  get_filename_component(name "${source}" NAME)
  file(WRITE "${staging}/${name}" "${text}")
  set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(mode STREQUAL "0755")
    list(APPEND permissions OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}" TYPE FILE
       PERMISSIONS ${permissions} FILES "${staging}/${name}")
endfunction()
