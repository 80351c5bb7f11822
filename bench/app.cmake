add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
target_link_libraries(bench_startup PRIVATE tavrine_app)
add_executable(bench_main_update ${CMAKE_CURRENT_LIST_DIR}/MainUpdateBench.cpp)
target_link_libraries(bench_main_update PRIVATE tavrine_app)
