zelvar_bench(bench_physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp DEPS eng_physics)
