zelvar_bench(bench_skidmarks SOURCES ${CMAKE_CURRENT_LIST_DIR}/skidmarks_bench.cpp
  DEPS game_vehicle eng_render eng_core)
