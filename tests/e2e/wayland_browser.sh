#!/usr/bin/env bash
# The browser on a Wayland compositor with no GL (Weston without a screen
# draws in software), as a native client or through XWayland: the desktop's
# "Orlin Browser" opens the browser window with its page view, "Home" loads
# the home page (its title becomes the window's caption), the program keeps
# running, and Quit ends it.
source "$(dirname "$0")/lib.sh"
start_wayland "$1"
start_program "$2"
atspi window "Orlin Vestra" 15
atspi gone "Orlin System 11" 5
atspi do "Orlin Vestra" "Orlin Browser" Press
# The browser window opens without a caption; its page view joins it.
atspi has "" "document web" 30
atspi do "" "Home" Press
atspi window "Orlin Browser" 30
expect_running
# A late fault on the way shows in the status Quit ends with.
atspi do "Orlin Vestra" "Quit" Press
expect_exit 0 15
echo "PASS: the browser on Weston ($1)"
