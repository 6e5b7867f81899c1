if(TARGET content_traffic)
  zelvar_bench(bench_traffic SOURCES ${CMAKE_CURRENT_LIST_DIR}/traffic_bench.cpp DEPS content_traffic content_city)
endif()
