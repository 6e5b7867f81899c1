zelvar_bench(bench_prefs SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp DEPS eng_prefs)
