add_executable(bench_database ${CMAKE_CURRENT_LIST_DIR}/DatabaseBench.cpp)
target_link_libraries(bench_database PRIVATE tavrine_database tavrine_config Qt6::Core)
