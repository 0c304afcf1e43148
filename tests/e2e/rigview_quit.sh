#!/usr/bin/env bash
# rigview starts on the system profiler and ends by "Quit", or by the close box.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"
profiler=$(wait_window "Orlin System Profiler")
# "7.0", then "Quit"
click "$profiler" 240 416
expect_running
click "$profiler" 372 420
expect_exit 0

start_program "$1"
profiler=$(wait_window "Orlin System Profiler")
close_window "$profiler"
expect_exit 0
echo "PASS: rigview ends by Quit and by its close box"
