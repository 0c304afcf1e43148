#!/usr/bin/env bash
# vestra copies a real file: "&Copy a file" on the desktop's Edit menu, a
# full path typed into the file dialog's name box, "Copy File to Target
# Directory" into the folder the folder list shows (the program's current
# folder), then the same bytes there and nothing else; "&Quit" closes the
# window and the desktop's Ctrl+Q ends the program.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_LOG/from" "$E2E_LOG/to"
head -c 3000017 /dev/urandom >"$E2E_LOG/from/report 2002.bin"

start_display
cd "$E2E_LOG/to"
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)
keys "$desktop" alt+e Return
copier=$(wait_window "Orlin File Copy")

choose_file_to_copy "$copier" "$E2E_LOG/from/report 2002.bin"

press "$copier" "Copy File to Target Directory"
for _ in $(seq 200); do
  [ -f "$E2E_LOG/to/report 2002.bin" ] && break
  sleep 0.05
done
[ -f "$E2E_LOG/to/report 2002.bin" ] || fail "no copy in the folder shown"
cmp "$E2E_LOG/from/report 2002.bin" "$E2E_LOG/to/report 2002.bin" || fail "the copy differs from its source"
expect_running

press "$copier" "Quit" label
wait_gone "Orlin File Copy"
expect_running
keys "$desktop" ctrl+q
expect_exit 0 10
# Once the program has ended nothing more can come.
left=$(ls -A "$E2E_LOG/to")
[ "$left" = "report 2002.bin" ] || fail "the target folder holds more than the copy: $left"
echo "PASS: vestra copied a file through the file dialog"
