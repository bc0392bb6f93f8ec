# The picture tests compare the baked files with the baker's own pictures.
target_link_libraries(pictures_test PRIVATE brumvale_pictures_baking)
