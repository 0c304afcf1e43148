#!/usr/bin/env bash
# Hostile web pages in the browser window, on a real X server: a page that
# shows alerts without end holds the browser window alone (the desktop still
# opens windows) and goes with the window's close box; a page whose script
# never ends leaves the toolbar working. Closing the window ends the page's
# process each time, and the program runs on.
source "$(dirname "$0")/lib.sh"
start_display
printf '%s' "<title>Asking</title><script>for (;;) alert('again');</script>" >"$E2E_LOG/asking.html"
printf '%s' "<title>Busy</title><script>for (;;) {}</script>" >"$E2E_LOG/busy.html"
# The pages come from a web server of the test's own on 127.0.0.1.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$E2E_LOG" >"$E2E_LOG/server.log" 2>&1 &
SERVER_PID=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$E2E_LOG/server.log" | head -n1)
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "the test's web server did not start"
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)
wait_gone "Orlin System 11" 5

# The page processes of the program: inside its sandbox the engine forks them
# from its zygote processes (whose command line they keep); without, it starts
# them itself.
renderers() {
  local child
  for child in $(pgrep -P "$1" || true); do
    case $(tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null || true) in
      *--type=renderer*) echo "$child" ;;
      *--type=zygote*) pgrep -P "$child" || true ;;
    esac
  done
}

# wait_ended PIDS: those page processes end (a closed window waits for its
# next open with an empty page of its own, in a process of its own).
wait_ended() {
  local left
  for _ in $(seq 200); do
    left=""
    for pid in $1; do
      renderers "$E2E_PID" | grep -qx "$pid" && left="$left $pid"
    done
    [ -z "$left" ] && return 0
    sleep 0.05
  done
  fail "a page process still runs after its window closed:$left"
}

# open_page FILE: opens the browser from the desktop's button and the page in it;
# prints the browser window's id.
open_page() {
  local browser=""
  press "$desktop" "Orlin Browser"
  for _ in $(seq 600); do
    browser=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^$' 2>/dev/null | head -n1 || true)
    [ -n "$browser" ] && break
    sleep 0.05
  done
  [ -n "$browser" ] || fail "no browser window within 30s"
  keys "$browser" alt+a
  xdotool type --delay 10 "$1"
  keys "$browser" Return
  echo "$browser"
}

browser=$(open_page "http://127.0.0.1:$port/asking.html")
wait_window "127.0.0.1 says" 30 >/dev/null
[ -n "$(renderers "$E2E_PID")" ] || fail "no page process found below the program"
# The desktop still answers: "Orlin &Office" opens the office launcher.
press "$desktop" "Orlin Office"
launcher=$(wait_window "Orlin Office")
close_window "$launcher"
wait_gone "Orlin Office"
# The close box of the browser window works with the page's dialog open.
pages=$(renderers "$E2E_PID")
close_window "$browser"
wait_gone "127.0.0.1 says"
wait_ended "$pages"
expect_running

browser=$(open_page "http://127.0.0.1:$port/busy.html")
wait_window "Working..." 30 >/dev/null
# The page's process spins in its script (half a second of processor time),
# then the toolbar's Stop, then the close box.
spinning() {
  local pid
  for pid in $(renderers "$E2E_PID"); do
    [ "$(awk '{ print $14 }' "/proc/$pid/stat" 2>/dev/null || echo 0)" -ge $(($(getconf CLK_TCK) / 2)) ] && return 0
  done
  return 1
}
for _ in $(seq 600); do
  spinning && break
  sleep 0.05
done
spinning || fail "no page process runs the endless script"
press "$browser" "Stop"
wait_window "Busy" 10 >/dev/null
pages=$(renderers "$E2E_PID")
[ -n "$pages" ] || fail "no page process found below the program"
close_window "$browser"
wait_gone "Busy"
wait_ended "$pages"
expect_running

grep -q "runtime error" "$E2E_LOG/program.log" && fail "the sanitizers reported an error"
echo "browser: endless dialogs and an endless script leave the desktop and the window working"
