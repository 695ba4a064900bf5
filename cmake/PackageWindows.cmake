# The Windows packages CPack builds from the installed tree, included by
# cmake/Install.cmake in a Windows build:
#   cd <build> && cpack        zelv-<version>-win64.exe   the installer (NSIS)
#                              zelv-<version>-win64.zip   the portable program
# The installer comes from our own NSIS script, cmake/NSIS.template.in: a
# Unicode, 64-bit installer for all users with one Start-menu shortcut and
# an Add/Remove Programs entry, whose uninstaller leaves nothing behind. A new
# install goes over an earlier one, in its folder; neither the installer nor
# the uninstaller touches a folder whose program is running.
# makensis runs on Linux as well (Debian's `nsis`), so the cross-build packs
# both.

set(CPACK_GENERATOR "NSIS;ZIP")
# The name is kept apart too: include(CPack) leaves CPACK_PACKAGE_FILE_NAME
# set to the source package's name.
set(ZELV_WINDOWS_PACKAGE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64")
set(CPACK_PACKAGE_FILE_NAME "${ZELV_WINDOWS_PACKAGE_NAME}")
# The program's own folder under Program Files, and its name in the Start
# menu, in Add/Remove Programs and in the installer's pages.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Zelv")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Zelv")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "中医Zelv")
set(CPACK_NSIS_PACKAGE_NAME "中医Zelv")
set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")
set(CPACK_NSIS_URL_INFO_ABOUT "https://zelv.example/")
set(CPACK_NSIS_MUI_ICON "${ZELV_RESOURCES_DIR}/zelv.ico")
set(CPACK_NSIS_MUI_UNIICON "${ZELV_RESOURCES_DIR}/zelv.ico")
# The shortcut and the Add/Remove Programs icon point at the program itself,
# which carries the icon as its first icon resource.
set(CPACK_ZELV_EXE_NAME "zelv.exe")
# CPack looks for NSIS.template.in in the module path before its own.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
