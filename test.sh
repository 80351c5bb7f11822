#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
# The database tests run against the embedded file and against a throwaway
# PostgreSQL server in a temporary folder, stopped again on any exit.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
source scripts/test-postgres.sh
tavrine_install_packages

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRINE_SANITIZE=ON -DTAVRINE_BENCH=OFF >/dev/null
cmake --build build-test

pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/tavrine-pg.XXXXXX")
trap 'tavrine_stop_test_postgres; rm -rf "$pg_dir"' EXIT
tavrine_start_test_postgres "$pg_dir"

cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
