#!/usr/bin/env bash
# The first frame a real window presents is the scene's own, pixel for pixel
# as a headless run paints it: both when it was painted ahead for the size
# the window got, and when the window came out another size than expected
# (a remembered place that lies on no screen any more and is too tall for
# this one, so it is moved onto it and shrunk) and the frame was laid out and
# painted again; and when the next start finds that first frame kept. The
# visual check scene stands still, so the window still shows its first
# frame when it is captured.
#   first_frame_check.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
fail() { echo "$1"; cat "$work/log"; exit 1; }

"$prog" --headless --scene Visual --size 414x896 --data-dir "$work/headless" --frames 1 \
  --screenshot "$work/expected.png" >/dev/null 2>&1 || fail "no headless picture"

same_as_expected() {
  local got="$work/$1.png" diff
  import -window "$win" "$got"
  diff=$(compare -metric AE "$got" "$work/${2:-expected}.png" null: 2>&1 || true)
  [ "$diff" = 0 ] || fail "$1: the window differs from the headless frame in $diff pixels"
}

start_in_xvfb "$prog" --scene Visual --size 414x896 --data-dir "$work/sized"
grep -q "painted again" "$work/log" && fail "the frame painted ahead was not used"
grep -q "the last start.s" "$work/log" && fail "a first start found a frame kept"
same_as_expected ahead
kill "$app"; wait "$app" 2>/dev/null || true; app=""

# The next start finds that first frame kept and shows exactly the same
# pixels; a kept frame that is damaged is left, with a line, and the frame
# painted.
for start in kept damaged; do
  [ "$start" = damaged ] && truncate -s 100000 "$work/sized/cache/first-frame"
  start_program "$prog" --scene Visual --size 414x896 --data-dir "$work/sized"
  if [ "$start" = kept ]; then
    grep -q "the last start.s" "$work/log" || fail "the kept first frame was not used"
  else
    grep -q "first-frame is left unused" "$work/log" || fail "the damaged kept frame was not reported"
  fi
  same_as_expected "$start"
  kill "$app"; wait "$app" 2>/dev/null || true; app=""
done

mkdir -p "$work/moved"
# 600 x 1300 on the 800 x 1000 screen: shrunk to 462 x 1000, its shape kept.
"$prog" --headless --scene Visual --size 462x1000 --data-dir "$work/headless" --frames 1 \
  --screenshot "$work/shrunk.png" >/dev/null 2>&1 || fail "no headless picture"
echo '{"sound": true, "window": {"x": 5000, "y": 5000, "w": 600, "h": 1300, "fullscreen": false}}' \
  >"$work/moved/preferences.json"
start_program "$prog" --scene Visual --data-dir "$work/moved"
grep -q "painted again for 462 x 1000" "$work/log" || fail "the frame was not painted again for the window's size"
same_as_expected again shrunk
echo "first frame check passed"
