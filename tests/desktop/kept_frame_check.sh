#!/usr/bin/env bash
# The game's menu gone on from the first frame a start at another step kept
# (only the bands that differ painted) is the very frame a start with nothing
# kept paints whole: the two starts keep the same file, byte for byte.
#   kept_frame_check.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
data="$work/data"
kept="$data/cache/first-frame"
fail() { echo "$1"; cat "$work/log"; exit 1; }

at_step() {
  printf 'set store step %s\n' "$1" >"$work/step.lumo"
  "$prog" --headless --data-dir "$data" --script "$work/step.lumo" >/dev/null 2>&1 || fail "no step $1"
}
# Closed once the first frame has been kept (just after it is presented).
close_when_kept() {
  for _ in $(seq 50); do [ -f "$kept" ] && [ "$kept" -nt "$work/step.lumo" ] && break; sleep 0.1; done
  kill "$app"; wait "$app" 2>/dev/null || true; app=""
}

at_step 3
start_in_xvfb "$prog" --size 414x896 --data-dir "$data"
close_when_kept
[ -f "$kept" ] || fail "the first frame was not kept"

at_step 7
start_program "$prog" --size 414x896 --data-dir "$data"
grep -Eq "the last start's, with [1-9][0-9]* bands painted again" "$work/log" ||
  fail "step 7 did not go on from step 3's frame, painting what differs"
close_when_kept
cp "$kept" "$work/gone-on"

rm "$kept"
touch "$work/step.lumo"
start_program "$prog" --size 414x896 --data-dir "$data"
grep -q "the last start's" "$work/log" && fail "a start with nothing kept found a frame"
close_when_kept
cmp "$work/gone-on" "$kept" || fail "the frame gone on from another differs from the frame painted whole"
echo "kept frame check passed"
