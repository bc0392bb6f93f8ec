# The baked-track test rebuilds the tracks in memory with the baker's own library.
target_link_libraries(track_bake_test PRIVATE brumvale_tracks_baking)
