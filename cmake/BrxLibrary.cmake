# brx_library(NAME [RECURSE] DEPS ...): a static library of every .cpp in the calling folder,
# or with RECURSE also in its subfolders (a header-only interface library while there is none).
function(brx_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# brx_gtest(NAME [RECURSE] DEPS ... ENV ...): one GoogleTest program of every .cpp in the
# calling folder (with RECURSE, also in its subfolders).
function(brx_gtest name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;ENV;LABELS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} brx_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(labels "")
  if(ARG_LABELS)
    set(labels LABELS ${ARG_LABELS})
  endif()
  # Renaming journals of the tests go to the build tree, never to the user's own, a folder
  # per test program: a run another program's test kills on purpose is no cut-short run that
  # a program started by this one finds and asks about. The environment is given through env(1) rather than the ENVIRONMENT property, which the test
  # discovery cuts to its first entry.
  find_program(BRX_ENV_PROGRAM env REQUIRED)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                        "${BRX_ENV_PROGRAM};XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/${name};${ARG_ENV}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${labels})
endfunction()

# brx_qtests(PREFIX DEPS ...): one Qt Test program per *_test.cpp below the calling folder,
# each run offscreen as the test PREFIX.<name>.
function(brx_qtests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} brx_testsupport Qt6::Test)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${prefix}.${name} COMMAND ${name})
    # Qt and fontconfig keep caches alive until exit; leak reports there are not ours.
    set_tests_properties(${prefix}.${name} PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/${name}")
  endforeach()
endfunction()

# The system libraries the platform layer calls besides the C library: access control
# lists and extended attributes.
set(BRX_PLATFORM_SYSTEM_LIBRARIES acl attr)

# brx_tsan_test(NAME TEST SOURCES ... [FOLDERS ...] [LIBS ...] [SUPPRESSIONS FILE]): the
# sources (a GoogleTest and the code it runs, standard C++ and platform only), and every .cpp
# of the FOLDERS and their subfolders, built once more under ThreadSanitizer as the program NAME (linked with the
# system LIBS the folders need), run as the test TEST (with the ThreadSanitizer suppressions
# FILE, if given). ThreadSanitizer cannot
# share a program with the AddressSanitizer of the other tests: its own flags replace the
# folder's, and the code the test reaches is compiled anew rather than taken from the libraries.
function(brx_tsan_test name test)
  cmake_parse_arguments(ARG "" "SUPPRESSIONS" "SOURCES;FOLDERS;LIBS" ${ARGN})
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=thread)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=thread)
  check_cxx_source_compiles("int main() { return 0; }" BRX_HAVE_TSAN)
  if(NOT BRX_HAVE_TSAN)
    return()
  endif()
  set(sources ${ARG_SOURCES})
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main Threads::Threads ${ARG_LIBS})
  if("platform" IN_LIST ARG_FOLDERS)
    target_link_libraries(${name} PRIVATE ${BRX_PLATFORM_SYSTEM_LIBRARIES})
  endif()
  set_target_properties(${name} PROPERTIES
    COMPILE_OPTIONS "-fsanitize=thread;-g;-O1;-Wall;-Wextra"
    LINK_OPTIONS "-fsanitize=thread"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Without address randomisation: kernels with more random mmap bits than this compiler's
  # ThreadSanitizer knows would stop it before the test.
  find_program(BRX_SETARCH setarch)
  if(BRX_SETARCH)
    add_test(NAME ${test} COMMAND ${BRX_SETARCH} ${CMAKE_HOST_SYSTEM_PROCESSOR} -R $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${test} COMMAND ${name})
  endif()
  set(options "halt_on_error=1:exitcode=66")
  if(ARG_SUPPRESSIONS)
    string(APPEND options ":suppressions=${ARG_SUPPRESSIONS}")
  endif()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "TSAN_OPTIONS=${options}" TIMEOUT 120)
endfunction()
