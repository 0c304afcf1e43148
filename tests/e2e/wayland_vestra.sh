#!/usr/bin/env bash
# vestra on a Wayland compositor with a pointer and a keyboard, as a native
# client or through XWayland (the first argument): its splash, then the
# desktop, notes typed with the keyboard into a click in the notes area,
# and Ctrl+Q ends it with status 0; started again, the desktop's close box
# ends it with status 0.
source "$(dirname "$0")/lib.sh"
start_wayland "$1" seat
start_program "$2"
atspi window "Orlin System 11" 10
atspi window "Orlin Vestra" 15
atspi gone "Orlin System 11" 5
expect_running
seat_press "Orlin Vestra" "Notes area"
seat_keys "Orlin Vestra" h i space 5
# Typing nothing reads the box; the keys take their way through Weston.
for _ in $(seq 100); do
  notes=$(atspi type "Orlin Vestra" "Notes area" "")
  [ "$notes" = "hi 5" ] && break
  sleep 0.05
done
[ "$notes" = "hi 5" ] || fail "the notes hold \"$notes\""
seat_keys "Orlin Vestra" ctrl+q
expect_exit 0 10

start_program "$2"
atspi window "Orlin Vestra" 15
atspi gone "Orlin System 11" 5
seat_close "Orlin Vestra"
expect_exit 0 10
echo "PASS: vestra on Weston ($1): splash, desktop, notes typed, Ctrl+Q and the close box ended it"
