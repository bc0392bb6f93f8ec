# Tests that drive SDL themselves: a virtual gamepad, and resizing the game's window.
target_link_libraries(input_gamepad_test PRIVATE PkgConfig::SDL2)
target_link_libraries(app_view_test PRIVATE PkgConfig::SDL2)
