add_executable(bench_database ${CMAKE_CURRENT_LIST_DIR}/DatabaseBench.cpp)
target_link_libraries(bench_database PRIVATE tavrine_database tavrine_config Qt6::Core)

add_executable(bench_database_archive ${CMAKE_CURRENT_LIST_DIR}/DatabaseArchiveBench.cpp)
target_link_libraries(bench_database_archive PRIVATE tavrine_database_ui tavrine_database tavrine_config Qt6::Widgets Qt6::Sql)
# The database shared by several programs, on the file or on PostgreSQL.
add_executable(bench_shared_database ${CMAKE_CURRENT_LIST_DIR}/SharedDatabaseBench.cpp)
target_link_libraries(bench_shared_database PRIVATE tavrine_database tavrine_config Qt6::Core Qt6::Sql)
