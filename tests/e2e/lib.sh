# Helpers for end-to-end tests: each test starts its own X server, runs one
# real program on it and drives it with xdotool as a user would.
set -euo pipefail

E2E_LOG=$(mktemp -d)
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
trap 'e2e_cleanup' EXIT

e2e_cleanup() {
  [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${PROTO_PID:-}" ] && kill "$PROTO_PID" 2>/dev/null || true
  [ -n "${SERVER_PID:-}" ] && kill "$SERVER_PID" 2>/dev/null || true
  [ -n "${WESTON_PID:-}" ] && kill "$WESTON_PID" 2>/dev/null || true
  # The accessibility bus and its registry leave with the session bus.
  [ -n "${DBUS_PID:-}" ] && kill "$DBUS_PID" 2>/dev/null || true
  rm -rf "$E2E_LOG"
}

fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_LOG/program.log" ] && sed 's/^/  program: /' "$E2E_LOG/program.log" >&2
  exit 1
}

# start_display: an X screen (start_xvfb) and the buses a program reads its
# controls out on (start_buses).
start_display() {
  start_xvfb
  start_buses
}

# start_xvfb [SCREEN]: starts Xvfb on a free display, with a screen of that
# size (1280x1024x24 unless given), and points DISPLAY at it. An X server
# that loses the race for a display number to another one starting at the
# same time goes away after naming it, so the display counts only once it
# answers. -noreset keeps the server from starting afresh, and refusing
# connections for a moment, when that first check disconnects.
start_xvfb() {
  local attempt screen=${1:-1280x1024x24}
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  for attempt in 1 2 3 4 5; do
    : >"$E2E_LOG/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$E2E_LOG/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
      [ -s "$E2E_LOG/display" ] && break
      sleep 0.05
    done
    if [ -s "$E2E_LOG/display" ]; then
      export DISPLAY=":$(head -n1 "$E2E_LOG/display")"
      if kill -0 "$XVFB_PID" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1; then
        return 0
      fi
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    sleep 0.2
  done
  XVFB_PID=""
  fail "Xvfb did not start"
}

# start_buses: a session bus with the accessibility bus on it, through which
# the tests read the programs and find their controls by name, as a screen
# reader does.
start_buses() {
  export XDG_RUNTIME_DIR="$E2E_LOG/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$E2E_LOG/bus" 4>"$E2E_LOG/bus.pid" 2>/dev/null || fail "no session bus"
  DBUS_PID=$(head -n1 "$E2E_LOG/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_LOG/bus")
  # Qt joins the accessibility bus only if it is there when a program starts.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || fail "no accessibility bus"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# start_wayland native|xwayland [seat]: starts Weston without a screen, with a
# session bus and the accessibility bus the tests drive the programs through,
# and points the programs at it: as native Wayland clients, or as X clients of
# Weston's XWayland. Each beep is written to $E2E_LOG/beeps, with the path
# it took; the sounds go to an ALSA device that plays into a file.
# With "seat", Weston shows its screen in a window on Xvfb instead, which
# gives it a pointer and a keyboard: the seat_* helpers below move them, and
# Weston hands the clicks and keys to the programs as it hands a person's.
# Skips the test (77) where Weston or XWayland is not installed, or Weston
# cannot run.
start_wayland() {
  local mode=$1 seat=${2:-}
  command -v weston >/dev/null || skip "weston is not installed"
  [ "$mode" = native ] || command -v Xwayland >/dev/null || skip "Xwayland is not installed"
  SEAT_DISPLAY=""
  if [ "$seat" = seat ]; then
    # Weston's x11 backend takes the pointer's place in its window from the
    # pointer's entering it, and adds up the moves after that. Where the
    # pointer already rests there when the window appears, that entry can
    # come before Weston has set up its screen: the place it takes is not a
    # number, and no later move brings the pointer back. Every click then
    # goes nowhere for the rest of the session. So the X screen is taller
    # than Weston's window and the pointer waits below it, until the first
    # click brings it in.
    start_xvfb 1280x1056x24
    SEAT_DISPLAY=$DISPLAY
    xdotool mousemove 640 1040
  fi
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_IM_MODULE
  start_buses

  local args=(--socket=wayland-e2e --idle-time=0)
  if [ -n "$SEAT_DISPLAY" ]; then
    # Its window sits in the X screen's top left corner (there is no
    # window manager), so a point of the X screen is the same point of
    # Weston's. The debug protocol tells where Weston put each window.
    args+=(--backend=x11-backend.so --use-pixman --width=1280 --height=1024 --debug)
  else
    args+=(--backend=headless-backend.so)
  fi
  [ "$mode" = native ] || args+=(--xwayland)
  DISPLAY=$SEAT_DISPLAY weston "${args[@]}" >"$E2E_LOG/weston.log" 2>&1 &
  WESTON_PID=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -S "$XDG_RUNTIME_DIR/wayland-e2e" ]; then
    sed 's/^/  weston: /' "$E2E_LOG/weston.log" >&2
    # Weston ends at once where it cannot run at all (no shared memory, a
    # container that refuses its sockets); one that runs but never answers
    # is a fault.
    kill -0 "$WESTON_PID" 2>/dev/null && fail "Weston did not open its socket"
    WESTON_PID=""
    skip "Weston cannot run here"
  fi
  if [ -n "$SEAT_DISPLAY" ] && [ "$mode" = native ]; then
    # Weston's protocol log tells when it hands the pointer to a native
    # client (see seat_move).
    WAYLAND_DISPLAY=wayland-e2e weston-debug proto -o "$E2E_LOG/proto" 2>/dev/null &
    PROTO_PID=$!
  fi
  if [ "$mode" = native ]; then
    export WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland
    # Weston offers text input, but without a screen it has no seat, and
    # Qt 6.4's Wayland input method then crashes drawing the caret of a
    # focused line box. Every desktop session has a seat.
    [ -n "$SEAT_DISPLAY" ] || export QT_IM_MODULE=none
  else
    local display=""
    for _ in $(seq 100); do
      display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_LOG/weston.log")
      [ -n "$display" ] && break
      sleep 0.05
    done
    [ -n "$display" ] || fail "Weston named no XWayland display"
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
  fi

  export ORLIN_BEEP_LOG="$E2E_LOG/beeps"
  : >"$ORLIN_BEEP_LOG"
  printf 'pcm.!default { type file slave.pcm { type null } file "%s" format raw }\n' \
    "$E2E_LOG/sound.raw" >"$E2E_LOG/asound.conf"
  export ALSA_CONFIG_PATH="$E2E_LOG/asound.conf"
}

# seat_window TITLE [SECONDS]: prints where Weston shows the inside of the
# window of that title, once it shows it there steadily (a window can move
# once more just after it appears): left top right bottom, in pixels of its
# screen. That is the part the window declares opaque, which Weston's frame
# of an X window widens by its one-pixel border.
seat_window() {
  local title=$1 seconds=${2:-10} box last=""
  for _ in $(seq $((seconds * 10))); do
    box=$(WAYLAND_DISPLAY=wayland-e2e weston-debug scene-graph 2>/dev/null | awk -v want="top-level window '$title'" '
      /^\tView / { hit = index($0, want) > 0; next }
      hit && /opaque: \(/ {
        n = split($0, part, /[^-0-9]+/)
        for (i = 1; i <= n; i++) if (part[i] ~ /^-?[0-9]+$/) box = box (box == "" ? "" : " ") part[i]
        print box
        exit
      }')
    if [ -n "$box" ] && [ "$box" = "$last" ]; then echo "$box"; return 0; fi
    last=$box
    sleep 0.1
  done
  fail "Weston shows no window \"$title\" within ${seconds}s"
}

# seat_point X Y: moves the seat's pointer to that point of the screen and
# clicks there once the program's side has the pointer there, as a hand
# rests before it clicks. Where the pointer does not arrive, it leaves
# Weston's window and comes back (Weston takes its place afresh from an
# entry); the click itself is never sent twice.
seat_point() {
  local x=$1 y=$2
  for _ in 1 2 3; do
    # A move to where the pointer already is tells no client anything.
    if [ "$(DISPLAY=$SEAT_DISPLAY seat_location)" != "$x $y" ] || seat_move "$x" $((y + 1)); then
      if seat_move "$x" "$y"; then
        DISPLAY=$SEAT_DISPLAY xdotool click 1
        return 0
      fi
    fi
    DISPLAY=$SEAT_DISPLAY xdotool mousemove 640 1040
  done
  fail "the program's side never had the seat's pointer at $x,$y"
}

# seat_move X Y: moves the seat's pointer to that point, and waits until the
# program's side has it there. Through XWayland that is once the X server
# under Weston puts its pointer at that point (its screen is Weston's); for
# a native client, once Weston has told a client of the pointer's entering
# or moving.
seat_move() {
  local told
  told=$(seat_pointer_events)
  DISPLAY=$SEAT_DISPLAY xdotool mousemove "$1" "$2"
  for _ in $(seq 40); do
    if [ "$QT_QPA_PLATFORM" = xcb ]; then
      [ "$(seat_location)" = "$1 $2" ] && return 0
    else
      [ "$(seat_pointer_events)" -gt "$told" ] && return 0
    fi
    sleep 0.05
  done
  return 1
}

# seat_location: where the X server of DISPLAY has its pointer: X Y.
seat_location() {
  xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | paste -sd' '
}

# seat_pointer_events: how many times Weston has told a client of the
# pointer's entering or moving, so far.
seat_pointer_events() {
  cat "$E2E_LOG/proto" 2>/dev/null | grep -cE 'ev wl_pointer@[0-9]+\.(enter|motion)\(' || true
}

# seat_click TITLE X Y: clicks with the seat's pointer at a point of the
# window, in pixels from the top left corner of its inside.
seat_click() {
  local box
  box=$(seat_window "$1") || exit 1
  set -- "$@" $box
  seat_point $(($4 + $2)) $(($5 + $3))
}

# seat_press TITLE NAME [ROLE]: clicks the middle of the control read as
# NAME (in that role, where a label reads the same).
seat_press() {
  local at
  at=$(atspi where "$@") || exit 1
  seat_click "$1" $at
}

# seat_close TITLE: clicks the window's close box. Qt's own title bar (native
# clients) and Weston's frame (X windows) both put it at the right end of
# the title bar, about 16 pixels left of the inside's right edge and 14 above
# its top.
seat_close() {
  local box
  box=$(seat_window "$1") || exit 1
  set -- $box
  seat_point $(($3 - 16)) $(($2 - 14))
}

# seat_keys TITLE KEY...: types the keys (xdotool names) into the window of
# that title once it has the keyboard, which Weston gives to the window
# opened or clicked last; keys typed before the program knows are lost, as
# its shortcuts answer only in the active window. The X screen hands its
# keys to the window under the pointer, so they reach Weston only after a
# click has brought the pointer into Weston's window.
seat_keys() {
  atspi active "$1"
  shift
  DISPLAY=$SEAT_DISPLAY xdotool key --delay 50 "$@"
}

# atspi COMMAND ARGS...: see atspi.py.
atspi() {
  /usr/bin/python3 "$E2E_DIR/atspi.py" "$@" || fail "atspi $*"
}

# expect_beeps COUNT PATH: COUNT beeps in all so far, each through PATH
# ("sound theme" or "platform").
expect_beeps() {
  local want=$1 path=$2 heard
  heard=$(wc -l <"$ORLIN_BEEP_LOG")
  [ "$heard" -eq "$want" ] || fail "$heard beeps, expected $want"
  [ "$want" -eq 0 ] || [ "$(sort -u "$ORLIN_BEEP_LOG")" = "$path" ] ||
    fail "beeps went through $(sort -u "$ORLIN_BEEP_LOG" | paste -sd,), expected $path"
}

skip() {
  echo "SKIP: $*"
  exit 77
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

# spot WINDOW NAME [ROLE]: prints the middle of the control of that window
# read as NAME (in that role, where a label reads the same), in pixels from
# the window's top left corner, and brings the window to the front: the test
# display has no window manager to do it, and the pointer acts on whatever
# window is in front at its point.
spot() {
  local id=$1 title
  title=$(xdotool getwindowname "$id") || fail "no window $id"
  shift
  atspi where "$title" "$@" || exit 1
  xdotool windowraise "$id"
}

# press WINDOW NAME [ROLE]: clicks with the X pointer in the middle of the
# control read as NAME (see spot), as a person clicks what they read.
press() {
  local at
  at=$(spot "$@") || exit 1
  click "$1" $at
}

# choose_file_to_copy WINDOW PATH: "Browse" in the file copy window, the
# path typed into the file dialog's name box, the dialog accepted.
choose_file_to_copy() {
  press "$1" "Browse"
  local dialog
  dialog=$(wait_window "Open")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$2"
  xdotool key Return
  wait_gone "Open"
  # The window shows the file once the dialog's modal loop has returned, and
  # takes clicks again from then on.
  atspi holds "Orlin File Copy" "Select File To Copy" "$2"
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

# close_window WINDOW: presses the window's close box, as a window manager
# does: sends it WM_DELETE_WINDOW (the test display runs no window manager).
close_window() {
  python3 - "$1" <<'PY' || fail "could not close window $1"
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(Event)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
sent = x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
sys.exit(0 if sent else 1)
PY
}
