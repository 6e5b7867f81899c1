zelvar_bench(bench_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_bench.cpp
  DEPS content_world_scene content_services game_services eng_core)
# The connection check runs against the tests' own loopback server.
target_include_directories(bench_services PRIVATE ${PROJECT_SOURCE_DIR}/tests)
