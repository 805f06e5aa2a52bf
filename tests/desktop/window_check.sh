#!/usr/bin/env bash
# A real window under Xvfb: the first frame is presented, a click on the
# visual check scene's button reaches the scene, and so does Escape.
#   window_check.sh PROGRAM
set -euo pipefail
prog="$1"
work="$(mktemp -d)"
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
for n in $(seq 140 180); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$prog" --scene Visual --size 414x896 --data-dir "$work" >"$work/log" 2>&1 &
app=$!
wait_for() {
  for _ in $(seq 100); do grep -q "$1" "$work/log" && return 0; sleep 0.1; done
  echo "missing in the program's log: $1"; cat "$work/log"; return 1
}
wait_for "first frame presented"
win=""
for _ in $(seq 50); do
  win=$(xdotool search --pid "$app" 2>/dev/null | tail -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window found"; exit 1; }
# The check button's centre: design (30, -370) -> pixels (237, 818) at 414 x 896.
xdotool mousemove --window "$win" 237 818 click 1
wait_for "visual: check button clicked"
xdotool key --window "$win" Escape
wait_for "visual: back key"
echo "window check passed"
