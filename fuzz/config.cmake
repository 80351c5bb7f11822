tavrine_fuzz(fuzz_ini FuzzIni.cpp LIBS tavrine_config)
