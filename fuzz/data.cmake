# Instrument file decoders: parameter sets, waveforms and recording frames, thickness files, result blocks.
tavrine_fuzz(fuzz_set_file FuzzSetFile.cpp LIBS tavrine_data)
tavrine_fuzz(fuzz_wav_file FuzzWavFile.cpp LIBS tavrine_data)
tavrine_fuzz(fuzz_thk_file FuzzThkFile.cpp LIBS tavrine_data)
tavrine_fuzz(fuzz_result_block FuzzResultBlock.cpp LIBS tavrine_data)
tavrine_fuzz(fuzz_recording FuzzRecording.cpp LIBS tavrine_data)
