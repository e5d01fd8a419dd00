# The Debian package: `cpack -G DEB` in the build directory of an optimised
# build, which has Debian's flags (dpkg-buildflags) by default.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmy-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PELMY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration and launcher program of the Pelmy games")
set(CPACK_PACKAGE_DESCRIPTION
  "Setup configures the four games of the Pelmy engine (Gorv, Malvane, Tolbe
and Pindle) on a classic 80x25 text screen in a window: display, sound,
keyboard, mouse, gamepad, compatibility and multiplayer settings. It saves
them in the game's configuration files and starts the game engine: to play,
to test the controls, to warp to a level, or to host or join a network game
found on the local network or through a master server.

The package holds a menu entry and a program name for each game, and
pelmy-query, which asks game servers what they are playing from the command
line. The game engines themselves are not part of it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELMY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.pelmy.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# the help pages and folders open through xdg-open
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# A stripped install (as cpack's) drops the compilers' notes too, which
# the package does not need.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program pelmy-setup pelmy-query)
      execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
        \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PELMY_INSTALL_GAMESDIR}/\${program}
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_installed_size.cmake)

include(CPack)
