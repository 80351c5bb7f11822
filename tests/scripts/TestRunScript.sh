#!/usr/bin/env bash
# run.sh on a machine without a display: one line that says what is missing
# and how to run it, before anything is installed or built. The check is run
# on its own here (run.sh itself would install packages if it passed).
set -u
source_dir="$1"
fail() { echo "FAIL: $*"; exit 1; }

# run.sh checks for the display before it sources the package set-up.
check_line=$(grep -n 'tavrine_check_display' "$source_dir/run.sh" | head -1 | cut -d: -f1)
setup_line=$(grep -n 'source scripts/setup.sh' "$source_dir/run.sh" | head -1 | cut -d: -f1)
[ -n "$check_line" ] && [ -n "$setup_line" ] && [ "$check_line" -lt "$setup_line" ] \
  || fail "run.sh does not check for a display before the set-up"

err=$(env -i PATH=/usr/bin:/bin bash -c "source '$source_dir/scripts/display-check.sh'; tavrine_check_display" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "no display, yet the check passed"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "more than one line: $err"
case "$err" in
  *DISPLAY*xvfb-run*) ;;
  *) fail "the line does not say what is missing and how to run it: $err" ;;
esac

for display in DISPLAY=:99 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
  env -i PATH=/usr/bin:/bin "$display" bash -c "source '$source_dir/scripts/display-check.sh'; tavrine_check_display" \
    || fail "the check refuses $display"
done
echo "PASS"
