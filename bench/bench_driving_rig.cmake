zelvar_bench(bench_driving_rig SOURCES ${CMAKE_CURRENT_LIST_DIR}/driving_rig_bench.cpp
  DEPS content_test_track content_driving_controls game_vehicle eng_ui eng_core)
