#!/usr/bin/env bash
# Step 1 won from the keyboard alone, in a real window under Xvfb: Enter on
# the menu and the map, Down to choose each word, its letters typed as Arabic
# text, and Enter on the win panel, which leads back to the map.
#   keyboard_win.sh PROGRAM [latin]
# With "latin" the keyboard has only a US layout: the same letters are typed
# on the keys where an Arabic keyboard has them, and the game reads the keys.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
layout="${2:-arabic}"
# The keyboard has the Arabic layout, as a player's would: each letter is a
# key of its own, typed as it is.
xkb=ara
[ "$layout" = latin ] && xkb=us
XKB_LAYOUT=$xkb start_in_xvfb "$prog" --fresh --size 414x896 --data-dir "$work"
# Keys go in as from a real keyboard (the X test extension), to the window
# that has the focus.
xdotool windowfocus --sync "$win"
key() { xdotool key "$@"; sleep 0.3; }
# The crossword logs the solved squares it passes (in cell order) each time
# a word is solved: the lines show how far the board has come.
logged() { grep -qx "lumo: $1" "$work/log"; }
# Types a word until the board takes it. On a loaded machine the X tools
# now and then drop a key on the way; the player's answer to that is the
# same as ours: Backspace over the word and type it again.
# The US keys of the Arabic (101) layout's letters that step 1 needs.
declare -A us_key=([ب]=f [ا]=h [ح]=p [ر]=v [ي]=d [ت]=j)
word() {
  local letters="$1" shows="$2" try typed="$1" i
  if [ "$layout" = latin ]; then
    typed=""
    for ((i = 0; i < ${#letters}; i++)); do typed+="${us_key[${letters:i:1}]}"; done
  fi
  for try in 1 2 3; do
    xdotool type --delay 150 "$typed"
    for _ in $(seq 50); do logged "$shows" && return 0; sleep 0.1; done
    for _ in 1 2 3 4 5; do key BackSpace; done
  done
  echo "the word $letters was not taken: no line 'lumo: $shows'"; cat "$work/log"; return 1
}

key Return                      # the menu: play
wait_for "scene Map"
sleep 0.5
key Return                      # the map: the step the player is on
wait_for "scene Game1"
sleep 1
# باب (cells 0, 3, 6), then the letters بحر and بيت still need (their ب is solved).
key Down
word "باب" 0
key Down
word "حر" 2
key Down
word "يت" "won !!"
wait_for "won !!"
sleep 0.5
key Return                      # the win panel: on to the map
for _ in $(seq 100); do [ "$(grep -c 'scene Map' "$work/log")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c 'scene Map' "$work/log")" -ge 2 ] || { echo "the win panel did not lead to the map"; cat "$work/log"; exit 1; }
echo "keyboard win passed ($layout layout)"
