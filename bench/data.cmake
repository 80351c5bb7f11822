add_executable(bench_decode ${CMAKE_CURRENT_LIST_DIR}/DecodeBench.cpp)
target_link_libraries(bench_decode PRIVATE tavrine_data tavrine_config Qt6::Core)
