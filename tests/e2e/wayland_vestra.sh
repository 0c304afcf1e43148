#!/usr/bin/env bash
# vestra on a Wayland compositor, as a native client or through XWayland
# (the first argument): its splash, then the desktop, and "&Quit" (Ctrl+Q)
# on its menu ends it with status 0.
source "$(dirname "$0")/lib.sh"
start_wayland "$1"
start_program "$2"
atspi window "Orlin System 11" 10
atspi window "Orlin Vestra" 15
atspi gone "Orlin System 11" 5
expect_running
atspi do "Orlin Vestra" "Quit" Press
expect_exit 0 10
echo "PASS: vestra on Weston ($1): splash, desktop, Quit ended it"
