#!/usr/bin/env bash
# Frontend measurements: start to first presented frame (window under Xvfb and
# headless screenshot), processor use of a still window over 10 s, and peak
# resident memory with the window open. Run after a build:
#   bench/frontend.sh [build-dir] [program] [scene]
set -euo pipefail
build="${1:-build}"
prog="${2:-$build/app/lumo}"
scene="${3:-Main}"
data="$(mktemp -d)"
trap 'rm -rf "$data"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

now_ms() { date +%s%3N; }

# Headless screenshot, five runs.
for i in 1 2 3 4 5; do
  t0=$(now_ms)
  "$prog" --headless --data-dir "$data" --scene "$scene" --frames 3 --screenshot "$data/shot.png" >/dev/null 2>&1
  echo "headless start to screenshot written: $(( $(now_ms) - t0 )) ms"
done

# A window under Xvfb.
display=":$(( 90 + RANDOM % 9 ))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
t0=$(now_ms)
"$prog" --data-dir "$data" --scene "$scene" >"$data/log" 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q "first frame presented" "$data/log" && break; sleep 0.02; done
echo "window start to first presented frame: $(( $(now_ms) - t0 )) ms (process start to present, by the clock of this script)"
grep "first frame presented" "$data/log" | sed 's/^/  program says: /'
sleep 2
hz=$(getconf CLK_TCK)
c0=$(awk '{print $14+$15}' /proc/$pid/stat)
sleep 10
c1=$(awk '{print $14+$15}' /proc/$pid/stat)
awk -v d=$((c1 - c0)) -v hz="$hz" 'BEGIN { printf "still window, 10 s: %.2f %% of one core\n", d / hz / 10 * 100 }'
grep VmHWM /proc/$pid/status | awk '{ printf "peak resident memory: %.1f MB\n", $2 / 1024 }'
kill $pid
