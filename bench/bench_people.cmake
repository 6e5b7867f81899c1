zelvar_bench(bench_people SOURCES ${CMAKE_CURRENT_LIST_DIR}/people_bench.cpp DEPS content_people content_city)
