zelvar_bench(bench_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_bench.cpp
  DEPS content_world_scene content_services game_services eng_core)
