# Reads the #include lines of every source file of the program code below SOURCE_DIR and
# reports each one that breaks the layers:
#   - a folder includes only from its own layer and those below it (the order below);
#   - only the windows (ui/, app/, shellext/ and the windows of setup/) include Qt;
#   - only platform/ includes the operating system's headers (file streams among them) or
#     calls it by its global name.
# Subfolders count for the layer they are in: engine/compose/x.h is of the engine.
# With EXPECT (a list of paths relative to SOURCE_DIR) the run succeeds when exactly those
# files break a rule; without it, when none does.
#   cmake -DSOURCE_DIR=... [-DEXPECT=a;b] -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Lowest first. The programs (ranked above every layer) use what is below them, never each
# other; ui/ is the windows' library, below the windowed programs.
set(layers base platform metadata options filelist engine settings cmdline ui)
set(programs cli app shellext setup)
# Folders and files with windows: they alone may include Qt.
set(windowed ui app shellext setup/install_form setup/finished_form setup/readme_viewer setup/brxinst_main
    setup/uninstall/progress_form setup/uninstall/uninstall_main)
# The only calls of the operating system outside platform/, each for a reason of its own:
# a signal handler may only write to a pipe (it cannot call into platform's objects), and
# the terminal's questions read the controlling terminal byte by byte.
set(os_exceptions app/quit_on_signal.cpp cli/terminal_ui.cpp)

# The files of users are read and written through platform/ too (atomic saves, errors told):
# no file streams, but in the build's own tool that writes the manual page and completions
# into the build tree.
set(build_tools cli/docs/cli_docs_main.cpp)
set(os_headers "unistd\\.h|fcntl\\.h|sys/[a-z_/]+\\.h|dirent\\.h|spawn\\.h|sched\\.h|pwd\\.h|grp\\.h|linux/[a-z_/]+\\.h|langinfo\\.h|poll\\.h|signal\\.h|csignal|termios\\.h|dlfcn\\.h|mntent\\.h|ftw\\.h|fnmatch\\.h|glob\\.h|wordexp\\.h|syslog\\.h|pthread\\.h|semaphore\\.h|time\\.h|stdlib\\.h|locale\\.h")
set(os_calls "::(open|openat|close|read|write|pread|pwrite|stat|lstat|fstat|fstatat|rename|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat|rmdir|opendir|readdir|closedir|fork|vfork|execv|execvp|execve|kill|sigaction|signal|pipe|pipe2|dup|dup2|fcntl|ioctl|mmap|munmap|isatty|getuid|geteuid|getpid|getenv|setenv|unsetenv|system|popen|chmod|chown|utimensat|flock)[ \t]*\\(")

function(rank_of folder out)
  list(FIND layers "${folder}" at)
  if(at EQUAL -1)
    list(FIND programs "${folder}" program)
    if(program EQUAL -1)
      set(at -1)
    else()
      list(LENGTH layers at)
    endif()
  endif()
  set(${out} ${at} PARENT_SCOPE)
endfunction()

function(is_windowed relative out)
  set(result FALSE)
  foreach(w IN LISTS windowed)
    string(LENGTH "${w}" length)
    string(SUBSTRING "${relative}" 0 ${length} head)
    if(head STREQUAL w)
      string(SUBSTRING "${relative}" ${length} 1 next)
      if(next STREQUAL "/" OR next STREQUAL ".")
        set(result TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(faults)
set(faulty_files)
foreach(folder IN LISTS layers programs)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  rank_of(${folder} own)
  foreach(relative IN LISTS sources)
    is_windowed("${relative}" windows)
    list(FIND os_exceptions "${relative}" excepted)
    file(STRINGS ${SOURCE_DIR}/${relative} lines REGEX "^[ \t]*#[ \t]*include|::[a-z0-9]+[ \t]*\\(")
    set(broken FALSE)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(used ${CMAKE_MATCH_1})
        rank_of(${used} theirs)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
        is_windowed("${included}" into_windows)
        if(into_windows AND NOT windows)
          list(APPEND faults "${relative}: includes the windows without being one: ${line}")
          set(broken TRUE)
        elseif(NOT used STREQUAL folder AND (theirs EQUAL -1 OR theirs GREATER_EQUAL own))
          list(APPEND faults "${relative}: includes from ${used}/, a layer above or beside ${folder}/: ${line}")
          set(broken TRUE)
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<Q" AND NOT windows)
        list(APPEND faults "${relative}: includes Qt below the windows: ${line}")
        set(broken TRUE)
      elseif(NOT folder STREQUAL "platform" AND excepted EQUAL -1)
        list(FIND build_tools "${relative}" tool)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(${os_headers})>" OR
           (tool EQUAL -1 AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*<fstream>"))
          list(APPEND faults "${relative}: includes an operating-system header outside platform/: ${line}")
          set(broken TRUE)
        elseif(NOT line MATCHES "^[ \t]*(//|#)" AND line MATCHES "(^|[^A-Za-z0-9_>])${os_calls}")
          list(APPEND faults "${relative}: calls the operating system outside platform/: ${line}")
          set(broken TRUE)
        endif()
      endif()
    endforeach()
    if(broken)
      list(APPEND faulty_files ${relative})
    endif()
  endforeach()
endforeach()

foreach(fault IN LISTS faults)
  message("${fault}")
endforeach()
list(SORT faulty_files)
set(expected ${EXPECT})
list(SORT expected)
if(NOT "${faulty_files}" STREQUAL "${expected}")
  message(FATAL_ERROR "Files breaking the layers: [${faulty_files}], expected: [${expected}]")
endif()
