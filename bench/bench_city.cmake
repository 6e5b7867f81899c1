if(TARGET content_city)
  zelvar_bench(bench_city SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_bench.cpp DEPS content_city)
endif()
