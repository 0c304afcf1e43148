#!/usr/bin/env bash
# corvale starts on "About this computer" and ends when its close box closes it.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"

about=$(wait_window "About this computer")
# The blank labels fill in when clicked; the program runs on.
click "$about" 300 224
click "$about" 260 112
expect_running
close_window "$about"
expect_exit 0
echo "PASS: corvale ends with its window"
