#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its program
# directory (default ~/Tavrine, or TAVRINE_HOME) and starts it together with
# the simulated instrument holding the demonstration files. It stays in the
# foreground while the program runs and stops the simulator when it closes.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/display-check.sh
tavrine_check_display || exit 1
source scripts/setup.sh
tavrine_install_packages

PROGRAM_DIR="${TAVRINE_HOME:-$HOME/Tavrine}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRINE_TESTS=OFF -DTAVRINE_BENCH=OFF >/dev/null
cmake --build build
cmake --install build --prefix "$PROGRAM_DIR" >/dev/null
echo "Program installed in $PROGRAM_DIR"

SIM_PID=""
if [ -x "$PROGRAM_DIR/tavrine-sim" ]; then
  "$PROGRAM_DIR/tavrine-sim" --demo > "$PROGRAM_DIR/tavrine-sim.out" 2>&1 &
  SIM_PID=$!
  trap '[ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null || true' EXIT
  sleep 0.5
  echo "Simulated instrument: $(head -1 "$PROGRAM_DIR/tavrine-sim.out" 2>/dev/null || true)"
fi
# The demonstration files on disk as well: the local-data window and the
# playback window open this folder (files with their side files, recordings).
"$PROGRAM_DIR/tavrine-tool" demo --out "$PROGRAM_DIR/Demo" >/dev/null && echo "Demonstration files: $PROGRAM_DIR/Demo"
# With the simulated instrument comes a simulated C-scan instrument on USB.
"$PROGRAM_DIR/tavrine" --simulated-usb
