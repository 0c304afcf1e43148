#!/usr/bin/env bash
# Keys typed into the browser window's page and address box, on a real X
# server: in the sanitizer build no report comes (the keys pass through the
# web engine's own objects), and the engine says nothing on standard error
# about its set-up. The window stays the same window while the page view
# joins it.
source "$(dirname "$0")/lib.sh"
start_display
printf '%s' "<title>Typing</title><input autofocus>" >"$E2E_LOG/typing.html"
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)
wait_gone "Orlin System 11" 5
press "$desktop" "Orlin Browser"

# The browser window opens without a caption.
browser=""
for _ in $(seq 600); do
  browser=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^$' 2>/dev/null | head -n1 || true)
  [ -n "$browser" ] && break
  kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended while the browser opened"
  sleep 0.05
done
[ -n "$browser" ] || fail "no browser window within 30s"
# The engine's view joins the window without Qt replacing the window (which
# would show as a flash).
atspi has "" "document web" 30
[ "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^$' | head -n1)" = "$browser" ] ||
  fail "the browser window was replaced after it opened"

# The page has the focus when the window opens.
keys "$browser" h e l l o space Tab ctrl+a BackSpace
expect_running
# Alt+A goes to the address box; a page with a text field, then more keys.
keys "$browser" alt+a
xdotool type --delay 20 "$E2E_LOG/typing.html"
keys "$browser" Return
wait_window "Typing" 30 >/dev/null
keys "$browser" w o r l d Left Right shift+Home Delete
keys "$browser" alt+a Escape Down Up
# The keys after those come through into the address box.
keys "$browser" alt+a ctrl+a
xdotool type --delay 20 "typed last"
atspi holds "Typing" "Address" "typed last"
expect_running

grep -q "runtime error" "$E2E_LOG/program.log" && fail "the sanitizers reported an error"
for note in "qt.webenginecontext" "must be set before QCoreApplication" "QtWebEngineQuick::initialize" \
  "Sandboxing disabled"; do
  grep -q "$note" "$E2E_LOG/program.log" && fail "the engine's set-up note \"$note\" reached standard error"
done
# The program is ended from outside: what the engine leaves behind at exit is
# the engine's (the unit tests check the suite's own leaks).
echo "browser: keys in the page and the address box, no report"
