#!/usr/bin/env bash
# corvale, rigview and diskwright on a Wayland compositor, as native clients
# or through XWayland (the first argument): each opens its window; rigview's
# "Quit" button and diskwright's "Quit" menu command end them with status 0.
# (corvale ends only by its close box, which nothing here can press.)
source "$(dirname "$0")/lib.sh"
start_wayland "$1"

start_program "$2"
atspi window "About this computer" 15
sleep 0.5
expect_running
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true

start_program "$3"
atspi window "Orlin System Profiler" 15
atspi do "Orlin System Profiler" "Quit" Press
expect_exit 0 10

start_program "$4"
atspi window "Orlin Diskwright" 15
atspi do "Orlin Diskwright" "Quit" Press
expect_exit 0 10
echo "PASS: corvale, rigview and diskwright on Weston ($1)"
