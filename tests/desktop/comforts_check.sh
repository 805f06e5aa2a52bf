#!/usr/bin/env bash
# The desktop comforts in a real window under Xvfb, with a window manager as
# a player's desktop has one: M silences the game, and after a restart the
# menu's speaker still shows it; F11 fills the screen (the frame centred
# between bands) and back; a minimised window puts the game in the
# background until it comes back.
#   comforts_check.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
data="$work/data"
mkdir -p "$data"
fail() { echo "$1"; cat "$work/log"; exit 1; }

WINDOW_MANAGER=openbox start_in_xvfb "$prog" --fresh --data-dir "$data"
xdotool windowactivate --sync "$win"
sleep 0.5
xdotool key m
wait_for "sound off"

xdotool key F11
sleep 1
screen=$(xdotool getdisplaygeometry | tr ' ' x)
shown=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$shown" = "$screen" ] || fail "full screen: the window is $shown, the screen $screen"
xdotool key F11
sleep 1
shown=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$shown" != "$screen" ] || fail "F11 again did not leave full screen"

xdotool windowminimize --sync "$win"
wait_for "in the background"
xdotool windowactivate --sync "$win"
wait_for "back in the foreground"

kill -TERM "$app"
wait "$app" || true
app=""
grep -q '"sound": false' "$data/preferences.json" || fail "the sound switch was not remembered"
# Started again, the menu's speaker shows the sound off.
printf 'scene Main\nframes 2\nexpect text Manger_base/Sound/Icon \xf0\x9f\x94\x87\xef\xb8\x8f\n' >"$work/after.lumo"
"$prog" --headless --data-dir "$data" --script "$work/after.lumo" >"$work/after.log" 2>&1 ||
  { cat "$work/after.log"; fail "after a restart the speaker does not show the sound off"; }
echo "desktop comforts passed"
