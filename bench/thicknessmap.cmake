# The result window of a crawler run of 35,876 values: creation to first
# frame, a zoom step, and the memory it takes.
add_executable(bench_result_window ${CMAKE_CURRENT_LIST_DIR}/ResultWindowBench.cpp)
target_link_libraries(bench_result_window PRIVATE tavrine_thickness_ui)

# The analysis of a crawler run of 35,876 values, rows stored.
add_executable(bench_crawler_analysis ${CMAKE_CURRENT_LIST_DIR}/AnalysisBench.cpp)
target_link_libraries(bench_crawler_analysis PRIVATE tavrine_thickness_analysis)
