#!/usr/bin/env bash
# corvale, rigview and diskwright on a Wayland compositor with a pointer and
# a keyboard, as native clients or through XWayland (the first argument):
# each opens its window and ends as designed, with status 0. corvale shows
# its own folder when the blank below "System folder:" is clicked, and ends
# by its close box; rigview by its "Quit" button and by its close box;
# diskwright by its "Quit" menu command, by Ctrl+Q and by its close box.
source "$(dirname "$0")/lib.sh"
start_wayland "$1" seat

start_program "$2"
atspi window "About this computer" 15
# The click waits until the window has the keyboard, as a person waits for
# a window to open before clicking in it.
atspi active "About this computer"
seat_click "About this computer" 300 224
atspi shows "About this computer" "$(cd "$(dirname "$2")" && pwd)"
expect_running
seat_close "About this computer"
expect_exit 0 10

start_program "$3"
atspi window "Orlin System Profiler" 15
atspi do "Orlin System Profiler" "Quit" Press
expect_exit 0 10
start_program "$3"
atspi window "Orlin System Profiler" 15
seat_close "Orlin System Profiler"
expect_exit 0 10

start_program "$4"
atspi window "Orlin Diskwright" 15
atspi do "Orlin Diskwright" "Quit" Press
expect_exit 0 10
start_program "$4"
atspi window "Orlin Diskwright" 15
seat_keys "Orlin Diskwright" ctrl+q
expect_exit 0 10
start_program "$4"
atspi window "Orlin Diskwright" 15
seat_close "Orlin Diskwright"
expect_exit 0 10
echo "PASS: corvale, rigview and diskwright end as designed on Weston ($1)"
