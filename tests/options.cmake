# The command-line test runs the game binary and compares --version with the project's version.
target_compile_definitions(app_options_test PRIVATE BRUMVALE_TEST_VERSION="${PROJECT_VERSION}")
add_dependencies(app_options_test brumvale)
