if(TARGET content_props AND TARGET content_traffic)
  zelvar_bench(bench_props SOURCES ${CMAKE_CURRENT_LIST_DIR}/props_bench.cpp
    DEPS content_props content_traffic content_roads content_vehicles content_city game_world game_people)
endif()
