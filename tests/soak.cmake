# Fifty-one races in one run of the real game, its memory read at each. It takes about seven
# minutes, so it is not registered with CTest: `make soak` runs it.
add_executable(soak_test ${CMAKE_CURRENT_SOURCE_DIR}/soak/soak.cpp)
target_link_libraries(soak_test PRIVATE brumvale_test_support GTest::gtest_main)
set_target_properties(soak_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(soak_test content brumvale)
