# Whole-frame tests render many full-screen passes with Mesa's software rasteriser; its worker
# threads stall badly on a busy machine, so these run it on the test's own thread.
set_tests_properties(app_frame_test PROPERTIES ENVIRONMENT "LP_NUM_THREADS=0")
