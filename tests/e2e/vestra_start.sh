#!/usr/bin/env bash
# vestra starts on its splash, shows the desktop about 4.5 s later, survives a
# paste from an empty clipboard into the notes, and ends with Ctrl+Q.
source "$(dirname "$0")/lib.sh"
start_display
start_program "$1"
wait_window "Orlin System 11" 10 >/dev/null
started=$(date +%s%N)
desktop=$(wait_window "Orlin Vestra" 15)
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$elapsed_ms" -gt 3000 ] || fail "the desktop came after ${elapsed_ms} ms, long before the splash's 4.5 s"
wait_gone "Orlin System 11" 5

# Nothing owns the clipboard on this fresh display: the pastes add nothing,
# and the keys after them land in the notes.
keys "$desktop" ctrl+v
keys "$desktop" h i ctrl+v
keys "$desktop" exclam
atspi holds "Orlin Vestra" "Notes area" "hi!"
expect_running

keys "$desktop" ctrl+q
expect_exit 0 10
echo "vestra: splash, desktop after ${elapsed_ms} ms, paste survived, Ctrl+Q ended it"
