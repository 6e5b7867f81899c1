zelvar_bench(bench_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_bench.cpp
  DEPS content_start_menu game_flow game_garage eng_prefs eng_ui eng_audio eng_core)
