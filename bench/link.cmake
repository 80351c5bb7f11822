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
