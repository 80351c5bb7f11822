# Helpers shared by every folder.

# tavrine_library(NAME SOURCES... LIBS ...): one static library per folder.
#
# Each library sees only its own folder and the folders of the libraries it
# links: its include root is a folder of the build tree holding one link, to
# its own source folder (an include root for src/link holds link/ -> src/link).
# So a library that includes a header of a library it does not depend on
# (the data decoders including the link, the link including a window) fails
# to build instead of relying on discipline. Tools, tests and fuzz targets
# see the whole of src/.
function(tavrine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# tavrine_test(NAME SOURCES... LIBS ... [GUI]): a QtTest program run by ctest.
# Tests that create widgets run on the offscreen platform, so no X server is needed.
function(tavrine_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;TAVRINE_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TAVRINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# tavrine_fuzz(NAME SOURCE LIBS ...): a libFuzzer entry point. In the ordinary
# build it is linked with a replay driver that feeds it its seeds and a few
# thousand mutated inputs, so every parser is exercised under the sanitizers
# on each test run; with clang and -DTAVRINE_LIBFUZZER=ON it becomes a real fuzzer.
function(tavrine_fuzz name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(TAVRINE_LIBFUZZER)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    add_test(NAME ${name} COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/seeds/${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
