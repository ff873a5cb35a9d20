# The hardening Debian's policy asks of every program: stack protector, position-independent
# executables, full RELRO with immediate binding, and checked string and memory functions
# (_FORTIFY_SOURCE, which needs the optimiser and so stays out of unoptimised builds).
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|amd64|i.86")
  add_compile_options(-fcf-protection)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_link_options(-Wl,-z,relro -Wl,-z,now)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  # Undefined first: some compilers define their own level already.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
