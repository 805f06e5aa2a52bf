#!/usr/bin/env bash
# Step 1 won from the keyboard alone, in a real window under Xvfb: Enter on
# the menu and the map, Tab to choose each word, its letters typed as Arabic
# text, and Enter on the win panel, which leads back to the map.
#   keyboard_win.sh PROGRAM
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

# A display number nobody uses (the window check takes the first free one).
display=""
for n in $(seq 181 220); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$prog" --fresh --size 414x896 --data-dir "$work" >"$work/log" 2>&1 &
app=$!
wait_for() {
  for _ in $(seq 150); do grep -q "$1" "$work/log" && return 0; sleep 0.1; done
  echo "missing in the program's log: $1"; cat "$work/log"; return 1
}
wait_for "first frame presented"
win=""
for _ in $(seq 50); do
  win=$(xdotool search --pid "$app" 2>/dev/null | tail -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window found"; exit 1; }
xdotool windowfocus --sync "$win" 2>/dev/null || true
key() { xdotool key --window "$win" "$@"; sleep 0.3; }
typed() { xdotool type --window "$win" --delay 120 "$1"; sleep 0.4; }

key Return                      # the menu: play
wait_for "scene Map"
key Return                      # the map: the step the player is on
wait_for "scene Game1"
sleep 0.5
# باب, then the two letters بحر and بيت still need (their ب is solved).
key Tab
typed "باب"
key Tab
typed "حر"
key Tab
typed "يت"
wait_for "won !!"
key Return                      # the win panel: on to the map
for _ in $(seq 50); do [ "$(grep -c 'scene Map' "$work/log")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c 'scene Map' "$work/log")" -ge 2 ] || { echo "the win panel did not lead to the map"; cat "$work/log"; exit 1; }
echo "keyboard win passed"
