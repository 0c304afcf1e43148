#!/usr/bin/env bash
# corvale starts on "About this computer" and ends when its close box closes it.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"

about=$(wait_window "About this computer")
# The two blank labels fill in when clicked: the folder (the blank in the
# "System Information" frame reads the frame's caption) and the version.
press "$about" "System Information" label
atspi shows "About this computer" "$(cd "$(dirname "$1")" && pwd)"
press "$about" "" label
atspi shows "About this computer" "Version $("$1" --version | sed 's/^corvale \([0-9]*\.[0-9]*\).*/\1/')"
expect_running
close_window "$about"
expect_exit 0
echo "PASS: corvale ends with its window"
