# The screenshot test reads the game's PNG files back with libpng.
target_link_libraries(app_screenshot_test PRIVATE PkgConfig::PNG)
