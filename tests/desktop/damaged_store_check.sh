#!/usr/bin/env bash
# The window's first frame is read from a store that has not been checked
# yet. One that only the checks find damaged (a torn table page) is found
# right after that frame: the game starts again on it, which moves it aside,
# every byte kept, and tells the player; the new store then saves.
#   damaged_store_check.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
prog="$1"
fail() { echo "$1"; cat "$work/log"; exit 1; }

data="$work/data"
mkdir -p "$data"
{
  echo "set store coins 70"
  for i in $(seq 40); do echo "set store key$i xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"; done
} >"$work/save.lumo"
"$prog" --headless --data-dir "$data" --script "$work/save.lumo" >/dev/null 2>&1 || fail "no saved game"
# The table's page (the second) scribbled over: the file still opens and reads.
head -c 64 /dev/zero | tr '\0' '\377' | dd of="$data/lumo.db" bs=1 seek=4096 conv=notrunc status=none
cp "$data/lumo.db" "$work/damaged.db"

start_in_xvfb "$prog" --size 414x896 --data-dir "$data"
wait_for "moved it to"
first=$(grep -n "first frame presented" "$work/log" | head -1 | cut -d: -f1)
found=$(grep -n "did not pass its checks" "$work/log" | head -1 | cut -d: -f1)
[ -n "$found" ] && [ "$first" -lt "$found" ] || fail "the checks did not come after the first frame"
cmp -s "$work/damaged.db" "$data/lumo.db.damaged-1" || fail "the damaged store was not kept as it was"
grep -q "error: store: .*lumo.db could not be used" "$work/log" || fail "the damage was not reported"
kill -0 "$app" || fail "the game did not go on"
kill "$app"; wait "$app" 2>/dev/null || true; app=""

printf 'expect no-store coins\nset store coins 5\nexpect store coins 5\n' >"$work/after.lumo"
"$prog" --headless --data-dir "$data" --script "$work/after.lumo" >"$work/after.log" 2>&1 ||
  { cat "$work/after.log"; fail "the new store does not save"; }
echo "damaged store check passed"
