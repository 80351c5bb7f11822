# The A-scan screen drawn from instrument files.
tavrine_fuzz(fuzz_ascan_screen FuzzAScanScreen.cpp LIBS tavrine_display)
