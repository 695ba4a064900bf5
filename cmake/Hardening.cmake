# The program as Debian builds its own packages: no run-time search path in
# the installed binary, and the distribution's hardening in every optimised
# build, the one the package is made from included.  Included by the
# top-level CMakeLists.txt before any target is made.
#
#   -DZELV_HARDENING=OFF   leaves the compiler's and linker's defaults alone

# qt_standard_project_setup() gives installed programs the search path
# $ORIGIN:$ORIGIN/../lib, for a private copy of Qt beside them.  Ours uses the
# system's Qt from the linker's default path; a search path relative to
# /usr/bin would only let files dropped into /usr/lib be loaded first.
# Binaries in the build tree keep theirs.
set(CMAKE_SKIP_INSTALL_RPATH ON)

option(ZELV_HARDENING "Harden optimised builds as Debian does (stack protector, fortified calls, \
format checks, full RELRO with BIND_NOW, PIE)" ON)

# The sanitizer and fuzz builds instrument memory access themselves, and the
# fortified calls would hide the accesses they check from them.  Windows
# programs have no ELF sections or dynamic tags for the linker flags to set.
set(ZELV_HARDENED OFF)
if(ZELV_HARDENING AND NOT ZELV_SANITIZE AND NOT ZELV_FUZZ AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(ZELV_HARDENED ON)
endif()

if(ZELV_HARDENED)
  # Debian's own choice, from dpkg-buildflags, with every hardening feature
  # on (bindnow is off by default there).  Only the hardening flags are
  # taken: optimisation and debugging information stay the build type's.
  # Elsewhere the same flags as Debian 12's.
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(DPKG_BUILDFLAGS)
  set(_zelv_compile_flags "")
  set(_zelv_link_flags "")
  if(DPKG_BUILDFLAGS)
    foreach(_zelv_kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "${DPKG_BUILDFLAGS}" --get ${_zelv_kind}
        OUTPUT_VARIABLE _zelv_flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _zelv_status)
      if(NOT _zelv_status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${_zelv_kind} failed: ${_zelv_status}")
      endif()
      separate_arguments(_zelv_flags UNIX_COMMAND "${_zelv_flags}")
      foreach(_zelv_flag IN LISTS _zelv_flags)
        if(_zelv_flag MATCHES "^-Wl,-z,(relro|now)$")
          list(APPEND _zelv_link_flags "${_zelv_flag}")
        elseif(_zelv_flag MATCHES "^(-fstack-protector|-fstack-clash-protection$|-fcf-protection|-mbranch-protection=|-Wformat|-Werror=format-security$|-[DU]_FORTIFY_SOURCE)")
          list(APPEND _zelv_compile_flags "${_zelv_flag}")
        endif()
      endforeach()
    endforeach()
  else()
    set(_zelv_compile_flags -fstack-protector-strong -Wformat -Werror=format-security -D_FORTIFY_SOURCE=2)
    set(_zelv_link_flags -Wl,-z,relro -Wl,-z,now)
  endif()
  # Fortified calls need the optimiser (glibc warns without it), so a Debug
  # build goes without them and, for one set of rules, without the rest.
  set(_zelv_optimised "$<NOT:$<CONFIG:Debug>>")
  add_compile_options("$<${_zelv_optimised}:${_zelv_compile_flags}>")
  add_link_options("$<${_zelv_optimised}:${_zelv_link_flags}>")
  string(JOIN " " _zelv_shown ${_zelv_compile_flags} ${_zelv_link_flags} -fPIE -pie)
  message(STATUS "Hardening optimised builds: ${_zelv_shown}")

  # Position-independent executables, so that the loader places the program
  # at a random address as it does the libraries.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
