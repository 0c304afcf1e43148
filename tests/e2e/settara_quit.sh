#!/usr/bin/env bash
# settara starts on its settings window and ends with "&Quit"; with the
# sound-info window open, "&Quit" leaves it running until that window's
# "&Close" has brought a fresh settings window and "&Quit" is pressed again.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"

settings=$(wait_window "Orlin Settara")
# The picture on "Monitors and Sound", the page open at start.
press "$settings" "Monitors and Sound information"
sound=$(wait_window "About Monitors and Sound")
press "$settings" "Quit"
wait_gone "Orlin Settara"
# The program decides whether to end once the click's handler has returned;
# the next click, answered by a fresh settings window, comes after that.
press "$sound" "Close"
wait_gone "About Monitors and Sound"
settings=$(wait_window "Orlin Settara")
expect_running
press "$settings" "Quit"
expect_exit 0
echo "PASS: settara ends with its last window"
