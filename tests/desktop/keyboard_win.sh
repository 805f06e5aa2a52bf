#!/usr/bin/env bash
# Step 1 won from the keyboard alone, in a real window under Xvfb: Enter on
# the menu and the map, Tab to choose each word, its letters typed as Arabic
# text, and Enter on the win panel, which leads back to the map.
#   keyboard_win.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
# Displays apart from the window check's, so the two can run side by side.
start_in_xvfb 181 220 "$prog" --fresh --size 414x896 --data-dir "$work"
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
