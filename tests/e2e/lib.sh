# Helpers for end-to-end tests: each test starts its own X server, runs one
# real program on it and drives it with xdotool as a user would.
set -euo pipefail

E2E_LOG=$(mktemp -d)
trap 'e2e_cleanup' EXIT

e2e_cleanup() {
  [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_LOG"
}

fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_LOG/program.log" ] && sed 's/^/  program: /' "$E2E_LOG/program.log" >&2
  exit 1
}

# Starts Xvfb on a free display and points DISPLAY at it.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_LOG/display" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$E2E_LOG/display" ] && break
    sleep 0.05
  done
  [ -s "$E2E_LOG/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$E2E_LOG/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# start_program EXE: runs the program in the background.
start_program() {
  "$@" >"$E2E_LOG/program.log" 2>&1 &
  E2E_PID=$!
}

# wait_window TITLE [SECONDS]: prints the id of the visible window whose
# title is exactly TITLE once it appears.
wait_window() {
  local title=$1 seconds=${2:-10} id
  local pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for _ in $(seq $((seconds * 20))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended while waiting for \"$title\""
    sleep 0.05
  done
  fail "no window \"$title\" within ${seconds}s"
}

# wait_gone TITLE [SECONDS]: waits until no visible window has that title.
wait_gone() {
  local title=$1 seconds=${2:-10}
  local pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for _ in $(seq $((seconds * 20))); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "window \"$title\" still there after ${seconds}s"
}

# keys WINDOW KEY...: activates the window and types the keys (xdotool names).
keys() {
  local id=$1
  shift
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers --delay 50 "$@"
}

# click WINDOW X Y: clicks at a point of the window, in pixels.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# expect_exit STATUS [SECONDS]: the program ends by itself with that status.
expect_exit() {
  local want=$1 seconds=${2:-10} status
  for _ in $(seq $((seconds * 20))); do
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
      set +e
      wait "$E2E_PID"
      status=$?
      set -e
      E2E_PID=""
      [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
      return 0
    fi
    sleep 0.05
  done
  fail "the program still runs after ${seconds}s"
}

# expect_running: the program is still alive.
expect_running() {
  kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended"
}
