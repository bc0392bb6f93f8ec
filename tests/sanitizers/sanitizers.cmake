# Sanitizer run-time defaults built into every program of a sanitizer build (the game, the
# tests, the content bakers, the fuzz targets), so they hold however a program is started:
# the suppressions for the system libraries' own leaks, and stack traces for undefined
# behaviour (which the build already makes fatal). Options given in ASAN_OPTIONS,
# LSAN_OPTIONS or UBSAN_OPTIONS add to these.
set(BRUMVALE_GAME_PROGRAM 0)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp.in
               ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
set(BRUMVALE_GAME_PROGRAM 1)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp.in
               ${CMAKE_BINARY_DIR}/sanitizer_defaults_game.cpp @ONLY)

function(brumvale_add_sanitizer_defaults dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target STREQUAL "brumvale")
      target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/sanitizer_defaults_game.cpp)
    elseif(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    brumvale_add_sanitizer_defaults(${subdir})
  endforeach()
endfunction()
brumvale_add_sanitizer_defaults(${CMAKE_SOURCE_DIR})
