#!/usr/bin/env bash
# vestra's desktop at work on a Wayland compositor, as a native client or
# through XWayland (the first argument): notes typed, the clock read as the
# time of day and read anew as it turns, "Orlin Office" opening its launcher,
# "Print Desktop" with no printer installed giving its message box, a file
# copied through the file dialog, and Quit ending the program.
source "$(dirname "$0")/lib.sh"
mkdir "$E2E_LOG/from" "$E2E_LOG/to"
head -c 100003 /dev/urandom >"$E2E_LOG/from/report 2002.bin"

start_wayland "$1"
cd "$E2E_LOG/to"
start_program "$2"
atspi window "Orlin Vestra" 15
atspi gone "Orlin System 11" 5

notes=$(atspi type "Orlin Vestra" "Notes area" "call Ana at 5")
[ "$notes" = "call Ana at 5" ] || fail "the notes hold \"$notes\""

clock() {
  /usr/bin/python3 "$E2E_DIR/atspi.py" tree "Orlin Vestra" |
    grep -o "label '[0-9]*[:.][0-9][0-9][:.][0-9][0-9][^']*'" | head -1 || true
}
# Until its first tick the clock shows its designed caption.
first=
for _ in $(seq 40); do
  first=$(clock)
  [ -n "$first" ] && break
  sleep 0.1
done
[ -n "$first" ] || fail "the clock reads no time of day"
for _ in $(seq 40); do
  [ "$(clock)" != "$first" ] && break
  sleep 0.1
done
[ "$(clock)" != "$first" ] || fail "the clock still reads $first"

atspi do "Orlin Vestra" "Orlin Office" Press
atspi window "Orlin Office"

atspi do "Orlin Vestra" "Print Desktop" Press
atspi shows "Orlin Vestra" \
  "No printer is installed on this computer, so nothing was printed. Install a printer and try again."
atspi do "Orlin Vestra" "OK" Press
message_open() { /usr/bin/python3 "$E2E_DIR/atspi.py" tree "Orlin Vestra" | grep -q "push button 'OK'"; }
for _ in $(seq 100); do
  message_open || break
  sleep 0.05
done
! message_open || fail "the message box is still open after OK"
expect_running

atspi do "Orlin Vestra" "Copy a file" Press
atspi window "Orlin File Copy"
atspi do "Orlin File Copy" "Browse" Press
atspi window "Open"
atspi type "Open" "File name:" "$E2E_LOG/from/report 2002.bin" >/dev/null
atspi do "Open" "Open" Press
atspi gone "Open"
atspi do "Orlin File Copy" "Copy File to Target Directory" Press
for _ in $(seq 200); do
  [ -f "$E2E_LOG/to/report 2002.bin" ] && break
  sleep 0.05
done
cmp "$E2E_LOG/from/report 2002.bin" "$E2E_LOG/to/report 2002.bin" || fail "no copy, or one that differs"
expect_running

atspi do "Orlin Vestra" "Quit" Press
expect_exit 0 10
echo "PASS: vestra's desktop at work on Weston ($1)"
