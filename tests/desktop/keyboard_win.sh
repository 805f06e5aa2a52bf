#!/usr/bin/env bash
# Step 1 won from the keyboard alone, in a real window under Xvfb: Enter on
# the menu and the map, Tab to choose each word, its letters typed as Arabic
# text, and Enter on the win panel, which leads back to the map.
#   keyboard_win.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
# The keyboard has the Arabic layout, as a player's would: each letter is a
# key of its own, typed as it is.
XKB_LAYOUT=ara start_in_xvfb "$prog" --fresh --size 414x896 --data-dir "$work"
xdotool windowfocus --sync "$win" 2>/dev/null || true
key() { xdotool key --window "$win" "$@"; sleep 0.3; }
typed() { xdotool type --window "$win" --delay 120 "$1"; sleep 0.4; }
# The crossword logs the solved squares it passes (in cell order) each time
# a word is solved: the lines show how far the board has come.
wait_line() {
  for _ in $(seq 150); do grep -qx "lumo: $1" "$work/log" && return 0; sleep 0.1; done
  echo "missing in the program's log: the line 'lumo: $1'"; cat "$work/log"; return 1
}

key Return                      # the menu: play
wait_for "scene Map"
sleep 0.5
key Return                      # the map: the step the player is on
wait_for "scene Game1"
sleep 1
# باب (cells 0, 3, 6), then the letters بحر and بيت still need (their ب is solved).
key Tab
typed "باب"
wait_line 0
key Tab
typed "حر"
wait_line 2
key Tab
typed "يت"
wait_for "won !!"
sleep 0.5
key Return                      # the win panel: on to the map
for _ in $(seq 100); do [ "$(grep -c 'scene Map' "$work/log")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c 'scene Map' "$work/log")" -ge 2 ] || { echo "the win panel did not lead to the map"; cat "$work/log"; exit 1; }
echo "keyboard win passed"
