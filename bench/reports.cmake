add_executable(bench_reports ${CMAKE_CURRENT_LIST_DIR}/ReportBench.cpp)
target_link_libraries(bench_reports PRIVATE tavrine_reports Qt6::Gui)
