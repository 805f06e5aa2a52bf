#!/usr/bin/env bash
# A real window under Xvfb: the first frame is presented, a click on the
# visual check scene's button reaches the scene, and so does Escape.
#   window_check.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
start_in_xvfb "$prog" --scene Visual --size 414x896 --data-dir "$work"
# The check button's centre: design (30, -370) -> pixels (237, 818) at 414 x 896.
xdotool mousemove --window "$win" 237 818 click 1
wait_for "visual: check button clicked"
xdotool key --window "$win" Escape
wait_for "visual: back key"
echo "window check passed"
