# The side file of an exported instrument file, read by the command-line tool.
tavrine_fuzz(fuzz_side_file FuzzSideFile.cpp LIBS tavrine_playback tavrine_display tavrine_data tavrine_config Qt6::Core)
target_sources(fuzz_side_file PRIVATE ${PROJECT_SOURCE_DIR}/tools/tool/ToolSupport.cpp)
target_include_directories(fuzz_side_file PRIVATE ${PROJECT_SOURCE_DIR}/tools/tool)
