zelvar_bench(bench_pickups SOURCES ${CMAKE_CURRENT_LIST_DIR}/pickups_bench.cpp
  DEPS content_pickups content_places content_city_data game_world eng_render eng_core)
