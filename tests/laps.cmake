# The lap test: on every track the four computer drivers complete three laps and no car
# leaves the world. The bound is the runner's default, 8 minutes of race time: the slowest
# track's race takes about 4.5 minutes, so a car may lose a few minutes to being stuck or
# reversing, but a car trapped for good fails. One CTest entry per track so that tracks run
# in parallel; each takes a few seconds.
# Each lap race records its replay, and the replay test races it again from the file: every
# car must complete its laps on the recorded ticks.
set(replay_folder ${CMAKE_BINARY_DIR}/tests/replays)
file(MAKE_DIRECTORY ${replay_folder})
foreach(track RANGE 1 20)
  add_test(NAME race_laps_track_${track}
           COMMAND race_runner ${track} --record ${replay_folder}/track_${track}.replay
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(race_laps_track_${track} PROPERTIES LABELS laps TIMEOUT 300
                       FIXTURES_SETUP replay_track_${track})
  add_test(NAME race_replay_track_${track}
           COMMAND race_runner --replay ${replay_folder}/track_${track}.replay
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(race_replay_track_${track} PROPERTIES LABELS laps TIMEOUT 300
                       FIXTURES_REQUIRED replay_track_${track})
endforeach()
