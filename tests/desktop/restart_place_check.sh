#!/usr/bin/env bash
# The window opens where it was closed, under a real window manager that
# frames it: moved and resized once, then closed and started five times, the
# window's inside keeps its place and size on the screen each time.
#   restart_place_check.sh PROGRAM
# Without a window manager the check cannot be made: it says so and exits 77,
# which the test suite counts as skipped, never as passed.
set -euo pipefail
if ! command -v openbox >/dev/null; then
  echo "SKIPPED: no window manager (openbox) on this machine: the restart place was not checked"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
data="$work/data"
mkdir -p "$data"
fail() { echo "$1"; cat "$work/log"; exit 1; }
# The inside of the window (what the player sees of the game), on the screen.
inside() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}'
}
close_program() {
  kill -TERM "$app"
  wait "$app" || true
  app=""
}

WINDOW_MANAGER=openbox start_in_xvfb "$prog" --fresh --data-dir "$data"
xdotool windowsize --sync "$win" 360 780
xdotool windowmove --sync "$win" 170 90
sleep 0.5
placed=$(inside)
close_program
for run in 1 2 3 4 5; do
  # The window manager stays, as on a desktop; only the game restarts.
  start_program "$prog" --data-dir "$data"
  sleep 0.5
  now=$(inside)
  [ "$now" = "$placed" ] || fail "restart $run: the window opened at $now, it was closed at $placed"
  close_program
done
echo "restart place passed: $placed five times"
