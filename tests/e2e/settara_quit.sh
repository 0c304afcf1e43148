#!/usr/bin/env bash
# settara starts on its settings window and ends with "&Quit"; with the
# sound-info window open, "&Quit" leaves it running until that window's
# "&Close" has brought a fresh settings window and "&Quit" is pressed again.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"

settings=$(wait_window "Orlin Settara")
# The picture on page 6, "&Monitors and Sound", current at opening.
click "$settings" 36 164
sound=$(wait_window "About Monitors and Sound")
# "&Quit"
click "$settings" 448 426
wait_gone "Orlin Settara"
# The program decides once the handler has returned; give it the time to.
sleep 0.5
expect_running
# "&Close"
click "$sound" 144 180
wait_gone "About Monitors and Sound"
settings=$(wait_window "Orlin Settara")
expect_running
click "$settings" 448 426
expect_exit 0
echo "PASS: settara ends with its last window"
