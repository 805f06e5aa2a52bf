#!/usr/bin/env bash
# The coin store, the gift codes and the reminders in a real window under
# Xvfb, as a player uses them (run by hand; taps are at the 414 x 896 layout's
# pixel positions):
#   tests/desktop/services_window_check.sh build [OUT_DIR]
# From a crossword: the counter's +, the 250 pack, the confirm sheet's buy.
# On the menu: the gift-code button, a code typed that the reference server
# grants, the same code again (the error mark), a six-letter paste (nothing
# sent) and a five-letter paste (granted; needs xclip). Then `lumo --reminders`
# and the store's final values. Screenshots go to OUT_DIR.
set -uo pipefail
B="$(cd "${1:-build}" && pwd)"
W="${2:-$(mktemp -d)}"; rm -rf "$W/data"; mkdir -p "$W/data"
for n in $(seq 150 190); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >$W/xvfb.log 2>&1 & XV=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
printf '# launch gifts\nGIFT5 120\nPAST5 30\n' > $W/codes.txt
$B/tools/giftserver --port 0 --codes $W/codes.txt --once > $W/gs.out 2>&1 & GS=$!
sleep 0.5; URL=$(sed -n 's/^listening on //p' $W/gs.out); echo "server $URL"
start() {
  SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null $B/app/lumo --size 414x896 --data-dir $W/data "$@" --set gift_codes.service_url=$URL > $W/log 2>&1 & APP=$!
  for _ in $(seq 100); do grep -q "first frame presented" $W/log && break; sleep 0.1; done
  for _ in $(seq 50); do WIN=$(xdotool search --pid $APP 2>/dev/null | tail -1); [ -n "$WIN" ] && break; sleep 0.1; done
  echo "window $WIN"
}
click() { xdotool mousemove --window $WIN $1 $2 click 1; sleep ${3:-0.6}; }
shot() { import -window $WIN $W/$1.png; }
start --fresh
sleep 1
click 207 452 1.5       # play
click 207 670 4.5       # step 1 on the map
shot crossword
click 292 34 1.2        # the coin counter's +
shot buy_panel
click 207 453 0.8       # the 250 pack
shot confirm_sheet
click 292 818 1.5       # buy
shot after_buy
grep -E "Purchasing|OnInitialized|ProcessPurchase|PurchaseFailed" $W/log
kill $APP; wait $APP 2>/dev/null
start
sleep 1.5
click 207 586 1.0       # the gift-code button
shot gift_empty
xdotool type --window $WIN --delay 120 "GIF"; sleep 0.5
shot gift_typed
xdotool type --window $WIN --delay 120 "T5"; sleep 1.5
shot gift_paid
click 207 586 1.0
xdotool type --window $WIN --delay 120 "GIFT5"; sleep 1.5
shot gift_again
if command -v xclip >/dev/null; then
printf 'PASTE6' | xclip -selection clipboard; sleep 0.3
xdotool key --window $WIN ctrl+v; sleep 1.0
shot gift_paste6
xdotool key --window $WIN ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace; sleep 0.3
printf 'PAST5' | xclip -selection clipboard; sleep 0.3
xdotool key --window $WIN ctrl+v; sleep 1.5
shot gift_paste5
else
  echo "no xclip: paste not checked"
fi
grep -E "gift code" $W/log
kill $APP; wait $APP 2>/dev/null
$B/app/lumo --reminders --data-dir $W/data
printf 'expect store coins 500\nexpect store countcodes 2\nexpect store code0 GIFT5\nexpect store code1 PAST5\n' > $W/check.lumo
$B/app/lumo --headless --data-dir $W/data --script $W/check.lumo > $W/check.log 2>&1; echo "store check rc=$?"; grep expected $W/check.log
echo "screenshots in $W"
kill $GS; wait $GS; kill $XV; wait $XV 2>/dev/null
