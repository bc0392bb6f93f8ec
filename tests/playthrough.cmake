# A player's session with the real game: menus, a race, the pause menu, a resolution change
# and quitting, driven with xdotool on a private X server (about a minute).
add_executable(playthrough_test ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/playthrough.cpp)
target_link_libraries(playthrough_test PRIVATE brumvale_test_support GTest::gtest_main)
set_target_properties(playthrough_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(playthrough_test content brumvale)
add_test(NAME playthrough COMMAND playthrough_test WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# The game runs in real time (its countdown stands still on frames slower than 15 per second):
# it gets the machine to itself rather than sharing it with another whole-frame test.
set_tests_properties(playthrough PROPERTIES TIMEOUT 400 RUN_SERIAL TRUE)
