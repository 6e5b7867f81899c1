zelvar_bench(bench_vehicle SOURCES ${CMAKE_CURRENT_LIST_DIR}/vehicle_bench.cpp
  DEPS content_test_track content_vehicles game_vehicle eng_physics eng_render eng_audio eng_core)
