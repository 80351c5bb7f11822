# Spreadsheet reports: milliseconds per report of each template, and for the
# workbook of a crawler run of 35,876 values.
add_executable(bench_spreadsheet_reports ${CMAKE_CURRENT_LIST_DIR}/SpreadsheetReportBench.cpp)
target_link_libraries(bench_spreadsheet_reports PRIVATE tavrine_thickness_report)
target_compile_definitions(bench_spreadsheet_reports PRIVATE TAVRINE_TEMPLATES="${PROJECT_SOURCE_DIR}/resources/templates")
