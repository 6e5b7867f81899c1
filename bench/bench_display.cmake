zelvar_bench(bench_display SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_bench.cpp
  DEPS content_world_scene game_vehicle eng_prefs eng_ui eng_core)
