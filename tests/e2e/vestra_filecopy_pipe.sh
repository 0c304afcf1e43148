#!/usr/bin/env bash
# vestra refuses a named pipe as the file to copy, without ever opening it:
# "&Copy a file", the pipe's path typed into the file dialog, "Copy File to
# Target Directory" gives the window's message; "&Quit" then closes the window
# at once and the desktop goes on answering ("&Copy a file" again, Ctrl+Q).
# Nobody writes to the pipe: a copy that opened it would wait for good.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_LOG/from" "$E2E_LOG/to"
pipe="$E2E_LOG/from/<u>orlin notes.txt"
mkfifo "$pipe"

start_display
cd "$E2E_LOG/to"
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)
keys "$desktop" alt+e Return
copier=$(wait_window "Orlin File Copy")

choose_file_to_copy "$copier" "$pipe"

# The message box is titled as the window.
press "$copier" "Copy File to Target Directory"
message=""
for _ in $(seq 200); do
  message=$(xdotool search --onlyvisible --name '^Orlin File Copy$' 2>/dev/null | grep -vx "$copier" | head -n1 || true)
  [ -n "$message" ] && break
  sleep 0.05
done
[ -n "$message" ] || fail "no message for a pipe as the file to copy"
keys "$message" Return
copiers() { xdotool search --onlyvisible --name '^Orlin File Copy$' 2>/dev/null | wc -l; }
for _ in $(seq 100); do
  [ "$(copiers)" -eq 1 ] && break
  sleep 0.05
done
[ "$(copiers)" -eq 1 ] || fail "the message box is still open after Return"
expect_running

press "$copier" "Quit" label
wait_gone "Orlin File Copy"
expect_running

# The desktop answers: the copy window opens afresh, and Ctrl+Q ends the program.
keys "$desktop" alt+e Return
wait_window "Orlin File Copy" >/dev/null
keys "$desktop" ctrl+q
expect_exit 0 10

[ -z "$(ls -A "$E2E_LOG/to")" ] || fail "the target folder holds something: $(ls -A "$E2E_LOG/to")"
echo "PASS: vestra refused a pipe as the file to copy and went on answering"
