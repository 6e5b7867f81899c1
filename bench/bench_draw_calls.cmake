zelvar_bench(bench_draw_calls SOURCES ${CMAKE_CURRENT_LIST_DIR}/draw_calls_bench.cpp
             DEPS content_world_scene content_vehicles eng_window)
