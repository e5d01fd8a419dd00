# Optimised builds take Debian's compiler and linker flags (dpkg-buildflags),
# with every hardening feature, as the distribution's own packages are
# built; the user's CMAKE_*_FLAGS come first, so a flag given there still
# takes effect where the later one does not override it.

option(PELMY_DEBIAN_FLAGS "Add Debian's build flags (dpkg-buildflags) to optimised builds" ON)
find_program(PELMY_DPKG_BUILDFLAGS dpkg-buildflags)

function(pelmy_debian_flag out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${PELMY_DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(PELMY_DEBIAN_FLAGS AND PELMY_DPKG_BUILDFLAGS AND NOT PELMY_SANITIZE AND NOT PELMY_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  pelmy_debian_flag(cppflags CPPFLAGS)
  pelmy_debian_flag(cflags CFLAGS)
  pelmy_debian_flag(cxxflags CXXFLAGS)
  pelmy_debian_flag(ldflags LDFLAGS)
  string(APPEND CMAKE_C_FLAGS " ${cflags} ${cppflags}")
  string(APPEND CMAKE_CXX_FLAGS " ${cxxflags} ${cppflags}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
  message(STATUS "Debian build flags (dpkg-buildflags, hardening=+all) added")
endif()
