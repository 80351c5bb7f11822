# The reports of damaged waveforms: decoded, gathered, painted, in time.
tavrine_fuzz(fuzz_report_source FuzzReportSource.cpp LIBS tavrine_reports)
if(NOT TAVRINE_LIBFUZZER)
  # Each input paints a whole report page: fewer mutated inputs than the
  # parsers' targets run keep the test within its time.
  set_tests_properties(fuzz_report_source PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;TAVRINE_FUZZ_RUNS=400")
endif()
