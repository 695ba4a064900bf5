# Installation of the program with its desktop integration, the Windows
# resources of the program, and the Debian package CPack builds from the
# installed tree.  Included by the top-level CMakeLists.txt after every
# subdirectory, so the `zelv` target exists here.
#
#   cmake --install <build> --prefix <dir>     the installed tree
#   cd <build> && cpack -G DEB                 zelv_<version>-1_<arch>.deb
#   cd <build> && cpack                        on Windows: the installer and
#                                              the portable zip (PackageWindows.cmake)

include(GNUInstallDirs)

# The desktop entry, the metainfo and the icons carry the id in their names
# and inside; another id needs its own set of those files.
if(NOT EXISTS "${ZELV_RESOURCES_DIR}/${ZELV_APP_ID}.desktop"
   OR NOT EXISTS "${ZELV_RESOURCES_DIR}/${ZELV_APP_ID}.metainfo.xml.in")
  message(FATAL_ERROR "ZELV_APP_ID is '${ZELV_APP_ID}', but resources/ holds no "
                      "${ZELV_APP_ID}.desktop and ${ZELV_APP_ID}.metainfo.xml.in")
endif()

# The version's last part is the release date, YYYYMMDD: the metainfo lists
# it as the release's date.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])([0-9][0-9])([0-9][0-9])$" _zelv_date "${PROJECT_VERSION_PATCH}")
if(NOT _zelv_date)
  message(FATAL_ERROR "the version's last part (${PROJECT_VERSION_PATCH}) is not a date YYYYMMDD")
endif()
set(ZELV_RELEASE_DATE "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")
set(ZELV_GENERATED_RESOURCES_DIR "${PROJECT_BINARY_DIR}/resources")
configure_file("${ZELV_RESOURCES_DIR}/${ZELV_APP_ID}.metainfo.xml.in"
               "${ZELV_GENERATED_RESOURCES_DIR}/${ZELV_APP_ID}.metainfo.xml" @ONLY)

if(NOT TARGET zelv)
  message(STATUS "No target 'zelv': the program itself is left out of the installation")
endif()

# The Windows resources (icon, version record, manifest, and the form and
# style the widgetset reads) are linked by cmake/Windows.cmake.

# The program carries a table derived from OpenCC's data (content/), under
# the Apache License 2.0: its notice goes with the program's own licence, and
# where the system keeps no copy of that licence, its text too.
set(ZELV_OPENCC_NOTICE "${ZELV_RESOURCES_DIR}/OpenCC-NOTICE.txt")
file(READ "${ZELV_OPENCC_NOTICE}" _zelv_opencc_notice)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZELV_OPENCC_NOTICE}" "${PROJECT_SOURCE_DIR}/LICENSE")

# On Windows the program sits at the top of its own folder (Program
# Files\Zelv, or wherever the portable zip is unpacked), with its licence.
if(TARGET zelv AND WIN32)
  install(TARGETS zelv RUNTIME DESTINATION .)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
  find_file(ZELV_APACHE_LICENSE Apache-2.0 PATHS /usr/share/common-licenses NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            DOC "The Apache License 2.0's text (Debian's base-files)")
  if(NOT ZELV_APACHE_LICENSE)
    message(FATAL_ERROR "The Apache License 2.0's text (/usr/share/common-licenses/Apache-2.0) is needed for the package")
  endif()
  file(READ "${ZELV_APACHE_LICENSE}" _zelv_apache)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/OpenCC-LICENSE.txt"
       CONTENT "${_zelv_opencc_notice}\n${_zelv_apache}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES "${PROJECT_BINARY_DIR}/OpenCC-LICENSE.txt" DESTINATION .)
elseif(TARGET zelv)
  install(TARGETS zelv RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

if(UNIX AND NOT APPLE)
  install(FILES "${ZELV_RESOURCES_DIR}/${ZELV_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${ZELV_GENERATED_RESOURCES_DIR}/${ZELV_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  # resources/icons/hicolor mirrors the theme's layout:
  # <size>x<size>/apps/<id>.png and scalable/apps/<id>.svg.
  install(DIRECTORY "${ZELV_RESOURCES_DIR}/icons/hicolor"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
  # Debian keeps every package's licence at /usr/share/doc/<package>/copyright,
  # and the Apache License's text at /usr/share/common-licenses/Apache-2.0.
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _zelv_license)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/copyright"
       CONTENT "${_zelv_license}\n${_zelv_opencc_notice}
On Debian systems, the complete text of the Apache License 2.0 can be found
in /usr/share/common-licenses/Apache-2.0.
" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()

# --- The packages ------------------------------------------------------------
# Each package carries the version the program shows in its title bar and the
# metainfo lists as its release, so that what apt reports and what the user
# sees agree.
set(CPACK_PACKAGE_NAME "zelv")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Zelv developers")
set(CPACK_PACKAGE_CONTACT "The Zelv developers <packages@zelv.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "reader for a classical Chinese work on food as medicine")
# One line of the long description to a line of the package's control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zelv shows a classical Chinese materia medica of foods in three volumes,"
    "giving for each food its nature and flavour, its uses and its cautions."
    "The whole text is built into the program.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# The build defaults to RelWithDebInfo; the package ships the program without
# its debugging information.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/PackageWindows.cmake")
  include(CPack)
  return()
endif()

# The Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelv.example/")
# Named by hand rather than through dpkg-shlibdeps, so the package builds the
# same wherever cpack runs; the lowest versions are those dpkg-shlibdeps finds
# for the program, except Qt's, which is the release the build requires.
# qt6-qpa-plugins holds the X11 platform plugin, without which no window
# opens (libqt6gui6 only recommends it).  The text is Chinese: one of the two
# CJK font families must be there to show it.  Qt hands web links to
# xdg-open where no desktop portal takes them.  qt6-translations-l10n
# holds Qt's own texts (the boxes' buttons, the text views' context menu)
# in the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), \
qt6-qpa-plugins, qt6-translations-l10n, libstdc++6 (>= 11), libgcc-s1 (>= 3.0), \
zlib1g (>= 1:1.2.0), libc6 (>= 2.34), fonts-noto-cjk | fonts-wqy-zenhei, xdg-utils")
# The native platform plugin for Wayland sessions (without it, XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
