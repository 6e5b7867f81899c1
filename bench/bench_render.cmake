zelvar_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp DEPS eng_render)
