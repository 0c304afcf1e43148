#!/usr/bin/env bash
# From the desktop, "Orlin &Office" opens the office launcher; its word button
# replaces it with the word processor, whose Ctrl+Q ends the program.
source "$(dirname "$0")/lib.sh"
start_display
# The word processor reads and creates its document in the current folder.
cd "$E2E_LOG"
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)

press "$desktop" "Orlin Office"
launcher=$(wait_window "Orlin Office")
press "$launcher" "Orlin Word"
word=$(wait_window "OrlinWord")
wait_gone "Orlin Office"

keys "$word" h e l l o
keys "$word" ctrl+q
expect_exit 0 10
echo "PASS: the word processor opens from the desktop and Ctrl+Q ends the program"
