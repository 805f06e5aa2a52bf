# Sourced by the real-window checks: a private X server on a free display,
# the program started in it, and helpers to wait for its log and window.
#   start_in_xvfb FIRST_DISPLAY LAST_DISPLAY PROGRAM ARGS...
# sets $work (a scratch folder, removed at exit), $app and $win.
work="$(mktemp -d)"
xvfb=""
app=""
win=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
  for _ in $(seq 150); do grep -q "$1" "$work/log" && return 0; sleep 0.1; done
  echo "missing in the program's log: $1"; cat "$work/log"; return 1
}

start_in_xvfb() {
  local first="$1" last="$2" display="" n
  shift 2
  # A display number nobody uses.
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  [ -n "$display" ] || { echo "no free display"; exit 1; }
  Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$@" >"$work/log" 2>&1 &
  app=$!
  wait_for "first frame presented"
  for _ in $(seq 50); do
    win=$(xdotool search --pid "$app" 2>/dev/null | tail -1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window found"; exit 1; }
}
