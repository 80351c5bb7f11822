# tavrine-tool download against the simulated instrument.
tavrine_test(test_e2e_tool_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestToolDownload.cpp
  LIBS tavrine_sim_core Qt6::Core)
add_dependencies(test_e2e_tool_download tavrine-sim tavrine-tool)
# tavrine-tool upgrade and upload-set against the simulated instrument.
tavrine_test(test_e2e_tool_upload SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestToolUpload.cpp
  LIBS tavrine_sim_core tavrine_data Qt6::Core)
add_dependencies(test_e2e_tool_upload tavrine-sim tavrine-tool)
