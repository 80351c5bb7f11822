add_executable(bench_display ${CMAKE_CURRENT_LIST_DIR}/DisplayBench.cpp)
target_link_libraries(bench_display PRIVATE tavrine_display tavrine_data tavrine_config Qt6::Gui)
