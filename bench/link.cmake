# The link's cost per exchange against the paced simulator, and the soak run
# of connect and disconnect cycles with faults (long; run by hand).
add_executable(bench_link_exchange ${CMAKE_CURRENT_LIST_DIR}/LinkExchangeBench.cpp)
target_link_libraries(bench_link_exchange PRIVATE tavrine_link tavrine_sim_core)
add_dependencies(bench_link_exchange tavrine-sim)
add_executable(bench_link_soak ${CMAKE_CURRENT_LIST_DIR}/LinkSoak.cpp)
target_link_libraries(bench_link_soak PRIVATE tavrine_link tavrine_sim_core)
add_dependencies(bench_link_soak tavrine-sim)
# Downloading the demonstration set against the paced simulator, against the line time.
add_executable(bench_link_download ${CMAKE_CURRENT_LIST_DIR}/LinkDownloadBench.cpp)
target_link_libraries(bench_link_download PRIVATE tavrine_link tavrine_sim_core)
add_dependencies(bench_link_download tavrine-sim tavrine-tool)
# The download soak: downloads under one fault in ten, each file checked (long; run by hand).
add_executable(bench_link_download_soak ${CMAKE_CURRENT_LIST_DIR}/LinkDownloadSoak.cpp)
target_link_libraries(bench_link_download_soak PRIVATE tavrine_link tavrine_sim_core)
add_dependencies(bench_link_download_soak tavrine-sim)
# The upload soak: 1 MB images under one fault in ten, in virtual time, each
# stored image compared with its file (long; run by hand).
add_executable(bench_link_upload_soak ${CMAKE_CURRENT_LIST_DIR}/LinkUploadSoak.cpp)
target_include_directories(bench_link_upload_soak PRIVATE ${PROJECT_SOURCE_DIR}/tests/link)
target_link_libraries(bench_link_upload_soak PRIVATE tavrine_link tavrine_sim_core)
# The screen copy of a large screen and a 64 KB upload against the paced simulator, against the line time.
add_executable(bench_link_write ${CMAKE_CURRENT_LIST_DIR}/LinkWriteBench.cpp)
target_link_libraries(bench_link_write PRIVATE tavrine_link tavrine_sim_core)
add_dependencies(bench_link_write tavrine-sim)
