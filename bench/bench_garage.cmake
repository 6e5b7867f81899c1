zelvar_bench(bench_garage SOURCES ${CMAKE_CURRENT_LIST_DIR}/garage_bench.cpp
  DEPS content_world_scene content_garage game_garage eng_core)
