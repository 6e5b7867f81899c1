zelvar_bench(bench_characters SOURCES ${CMAKE_CURRENT_LIST_DIR}/characters_bench.cpp DEPS content_characters)
