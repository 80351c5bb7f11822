tavrine_fuzz(fuzz_ini FuzzIni.cpp LIBS tavrine_config)
# The files the program reads at start and on every setting: language and
# settings files, and the identifier-to-model lookup.
tavrine_fuzz(fuzz_language_file FuzzLanguageFile.cpp LIBS tavrine_config)
tavrine_fuzz(fuzz_settings_file FuzzSettingsFile.cpp LIBS tavrine_config)
tavrine_fuzz(fuzz_model_lookup FuzzModelLookup.cpp LIBS tavrine_config)
# File names taken from the system as bytes.
tavrine_fuzz(fuzz_file_names FuzzFileNames.cpp LIBS tavrine_config)
