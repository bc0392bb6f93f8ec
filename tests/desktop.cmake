# Tests that drive SDL themselves: resizing the game's window.
target_link_libraries(app_view_test PRIVATE PkgConfig::SDL2)
