#!/usr/bin/env bash
# rigview starts on the system profiler and ends by "Quit", or by the close box.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"
profiler=$(wait_window "Orlin System Profiler")
# "7.0" tells the release in the blank beside it.
press "$profiler" "7.0"
atspi shows "Orlin System Profiler" " Release 7.0, Copyright © 2002-2003 Dunmere Software"
expect_running
press "$profiler" "Quit"
expect_exit 0

start_program "$1"
profiler=$(wait_window "Orlin System Profiler")
close_window "$profiler"
expect_exit 0
echo "PASS: rigview ends by Quit and by its close box"
