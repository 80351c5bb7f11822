# Crawler runs: the run file's header and groups, and the layout of the passes.
tavrine_fuzz(fuzz_crawler_run FuzzCrawlerRun.cpp LIBS tavrine_thickness_analysis)
