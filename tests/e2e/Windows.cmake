# The Windows program's own end-to-end tests, included by tests/CMakeLists.txt
# in a Windows build: the window test of window.sh run on zelv.exe under
# Wine, the packages CPack makes, and the installer's round trip.  They share
# one Wine prefix of their own, apart from the one the other tests run in:
# the round trip compares that prefix before and after, and both drive their
# own Xvfb display.  Each runs alone.  Without the X tools or Wine they
# report themselves skipped.

set(ZELV_E2E_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix-e2e" CACHE PATH
    "The Wine prefix of the Windows end-to-end tests and the installer round trip")

# The helper that closes a window as the close box does is an X client: it
# is built for the machine that runs the tests, with its own compiler.
find_program(ZELV_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH)
find_file(ZELV_HOST_XLIB_H X11/Xlib.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(ZELV_HOST_CXX AND ZELV_HOST_XLIB_H)
  set(wm_delete "${CMAKE_CURRENT_BINARY_DIR}/host/e2e_wm_delete")
  add_custom_command(OUTPUT "${wm_delete}"
    COMMAND "${ZELV_HOST_CXX}" -O2 -o "${wm_delete}" "${CMAKE_CURRENT_LIST_DIR}/wm_delete.cpp" -lX11
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/wm_delete.cpp"
    COMMENT "Building the host's e2e_wm_delete"
    VERBATIM)
  add_custom_target(e2e_wm_delete_host ALL DEPENDS "${wm_delete}")
  add_test(NAME e2e_window_wine
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/window.sh" --wine "${ZELV_E2E_WINEPREFIX}"
                   $<TARGET_FILE:zelv> "${ZELV_RESOURCES_DIR}/banner.png"
                   "${ZELV_RESOURCES_DIR}/styles/MetropolisUIGreen.style"
                   "${ZELV_UPDATE_HOST}" "${wm_delete}" "${CMAKE_BINARY_DIR}/Testing/e2e")
  set_tests_properties(e2e_window_wine PROPERTIES TIMEOUT 480 RUN_SERIAL TRUE SKIP_RETURN_CODE 77
                       ENVIRONMENT "ZELV_VERSION=${PROJECT_VERSION}")
else()
  add_test(NAME e2e_window_wine COMMAND false)
  set_tests_properties(e2e_window_wine PROPERTIES DISABLED TRUE)
endif()

# The installer and the portable zip, made as a user of the build makes them,
# then the installer's silent install, start and uninstall.
add_test(NAME package COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
         WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
set_tests_properties(package PROPERTIES FIXTURES_SETUP windows_package TIMEOUT 300)
add_test(NAME installer_round_trip
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/installer.sh"
                 "${CMAKE_BINARY_DIR}/${ZELV_WINDOWS_PACKAGE_NAME}.exe" "${ZELV_E2E_WINEPREFIX}"
                 "${CMAKE_BINARY_DIR}/Testing/installer")
set_tests_properties(installer_round_trip PROPERTIES
  FIXTURES_REQUIRED windows_package RUN_SERIAL TRUE TIMEOUT 600 SKIP_RETURN_CODE 77
  ENVIRONMENT "ZELV_VERSION=${PROJECT_VERSION}")
