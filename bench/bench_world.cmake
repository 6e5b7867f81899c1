zelvar_bench(bench_world SOURCES ${CMAKE_CURRENT_LIST_DIR}/world_bench.cpp DEPS content_world_scene content_characters)
