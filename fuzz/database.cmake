# Rows and files read back from the measurement database.
tavrine_fuzz(fuzz_database_rows FuzzDatabaseRows.cpp LIBS tavrine_database Qt6::Sql)
