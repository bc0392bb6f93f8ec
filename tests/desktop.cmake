# Tests that drive SDL themselves: a virtual gamepad, and resizing the game's window.
target_link_libraries(input_gamepad_test PRIVATE PkgConfig::SDL2)
target_link_libraries(app_view_test PRIVATE PkgConfig::SDL2)
# The install test stages `cmake --install` of this build and knows where the parts belong.
string(REPLACE ";" "," icon_sizes "${BRUMVALE_ICON_SIZES}")
target_compile_definitions(app_install_test PRIVATE
  BRUMVALE_TEST_BINDIR="${CMAKE_INSTALL_FULL_BINDIR}"
  BRUMVALE_TEST_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}"
  BRUMVALE_TEST_MANDIR="${CMAKE_INSTALL_FULL_MANDIR}"
  BRUMVALE_TEST_APP_ID="${BRUMVALE_APP_ID}"
  BRUMVALE_TEST_ICON_SIZES=${icon_sizes})
add_dependencies(app_install_test brumvale content)
set_tests_properties(app_install_test PROPERTIES TIMEOUT 600)
# Another window takes the keyboard focus from the game's.
target_link_libraries(app_focus_test PRIVATE PkgConfig::SDL2)
