#!/usr/bin/env bash
# The program is a desktop program: without a display Qt stops inside its
# start-up with a long message about platform plugins. Sourced by run.sh,
# which checks first, before installing or building anything.

# Succeeds when there is a display to show windows on (X11 or Wayland, or a
# Qt platform chosen by hand); otherwise says in one line what is missing
# and how to run it, and fails.
tavrine_check_display() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
    return 0
  fi
  echo "run.sh: no display to show the program on (DISPLAY and WAYLAND_DISPLAY are not set); run it in a desktop session, or on a headless machine with: xvfb-run -a ./run.sh (package xvfb)" >&2
  return 1
}
