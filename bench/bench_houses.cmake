zelvar_bench(bench_houses SOURCES ${CMAKE_CURRENT_LIST_DIR}/houses_bench.cpp
  DEPS content_houses content_city_data game_world game_flow game_garage eng_render eng_physics eng_core)
