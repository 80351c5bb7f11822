# The link against the simulated instrument over a pseudo-terminal.
tavrine_test(test_e2e_link SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLinkEndToEnd.cpp
  LIBS tavrine_link tavrine_sim_core)
add_dependencies(test_e2e_link tavrine-sim)
tavrine_test(test_e2e_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDownloadEndToEnd.cpp
  LIBS tavrine_link tavrine_sim_core)
add_dependencies(test_e2e_download tavrine-sim)
add_dependencies(test_e2e_download tavrine-tool)
# The main window, the data cache and the link together against the simulator.
tavrine_test(test_e2e_main_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainWindowDownload.cpp
  LIBS tavrine_app tavrine_link tavrine_sim_core)
add_dependencies(test_e2e_main_window tavrine-sim)
