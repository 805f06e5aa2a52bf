# Sourced by the real-window checks: a private X server on a display of its own,
# the program started in it, and helpers to wait for its log and window.
#   [XKB_LAYOUT=ara] [WINDOW_MANAGER=openbox] start_in_xvfb PROGRAM ARGS...
# sets $work (a scratch folder, removed at exit), $app and $win; start_program
# PROGRAM ARGS... starts it again on the same server.
work="$(mktemp -d)"
xvfb=""
wm=""
app=""
win=""
cleanup() {
  # The program writes its data folder as it closes: the folder goes after it.
  [ -n "$app" ] && { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; } || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
  for _ in $(seq 150); do grep -q "$1" "$work/log" && return 0; sleep 0.1; done
  echo "missing in the program's log: $1"; cat "$work/log"; return 1
}

start_in_xvfb() {
  local display="" n=""
  # Xvfb takes a display nobody uses and names it, so checks that run at the
  # same time (other build folders, other test runs) never share one.
  Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    n=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.1
  done
  [ -n "$n" ] || { echo "the X server named no display"; cat "$work/xvfb.log"; exit 1; }
  display=":$n"
  export DISPLAY="$display"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  # A keyboard layout of the player's, set before the program reads the keymap.
  if [ -n "${XKB_LAYOUT:-}" ]; then setxkbmap -display "$display" "$XKB_LAYOUT"; fi
  # Full screen and minimising need a window manager, as on a player's desktop.
  if [ -n "${WINDOW_MANAGER:-}" ]; then
    "$WINDOW_MANAGER" >"$work/wm.log" 2>&1 &
    wm=$!
    sleep 0.5
  fi
  start_program "$@"
}

# Starts the program (again) on the running X server and waits for its first
# frame and its window: sets $app and $win.
start_program() {
  win=""
  SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$@" >"$work/log" 2>&1 &
  app=$!
  wait_for "first frame presented"
  for _ in $(seq 50); do
    win=$(xdotool search --pid "$app" 2>/dev/null | tail -1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window found"; exit 1; }
}
