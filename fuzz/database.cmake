# Rows and files read back from the measurement database, and the thickness
# map painted from them.
tavrine_fuzz(fuzz_database_rows FuzzDatabaseRows.cpp LIBS tavrine_database tavrine_thickness_map Qt6::Sql)
