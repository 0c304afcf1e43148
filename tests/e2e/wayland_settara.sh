#!/usr/bin/env bash
# settara on a Wayland compositor with a pointer and a keyboard, as a native
# client or through XWayland (the first argument): it opens at its designed
# size, 574 by 442 pixels, wherever the compositor puts it, and its beeps
# are heard, as a native client through the desktop's bell sound, through
# XWayland by the X bell: one beep for each press of "C:\" and "Orlin System"
# on "Startup Disk" and of "Setup Printer" on "Chooser", 45 for a click on
# the volume slider, and no other. Then it ends as designed: "Quit" with
# "About Monitors and Sound" open leaves it running, that window's "Close"
# brings a fresh settings window, and that window's close box ends it.
source "$(dirname "$0")/lib.sh"
start_wayland "$1" seat
path="sound theme"
[ "$1" = native ] || path="platform"
start_program "$2"
atspi window "Orlin Settara" 10
read -r left top right bottom <<<"$(seat_window "Orlin Settara")"
if [ "$1" = native ]; then
  size="$((right - left)) $((bottom - top))"
else
  # Weston's frame of an X window has a one-pixel border inside its opaque part.
  size="$((right - left - 2)) $((bottom - top - 2))"
fi
[ "$size" = "574 442" ] || fail "the window is $size pixels, designed 574 442"

beeps_settle() {
  for _ in $(seq 100); do
    [ "$(wc -l <"$ORLIN_BEEP_LOG")" -ge "$1" ] && break
    sleep 0.05
  done
  # Nothing more comes later.
  sleep 0.5
  expect_beeps "$1" "$path"
}
# "Monitors and Sound" is the page open at start.
seat_press "Orlin Settara" "Volume" slider
beeps_settle 45
atspi do "Orlin Settara" "Startup Disk" Press
atspi do "Orlin Settara" 'C:\' Press
atspi do "Orlin Settara" "Orlin System " Press
atspi do "Orlin Settara" "Chooser" Press
atspi do "Orlin Settara" "Setup Printer" Press
beeps_settle 48
if [ "$1" = native ]; then
  [ -s "$E2E_LOG/sound.raw" ] || fail "no bell sound reached the sound device"
fi

atspi do "Orlin Settara" "Monitors and Sound" Press
seat_press "Orlin Settara" "Monitors and Sound information"
atspi window "About Monitors and Sound"
seat_press "Orlin Settara" "Quit"
atspi gone "Orlin Settara"
# The program decides once the handler has returned; give it the time to.
sleep 0.5
expect_running
atspi do "About Monitors and Sound" "Close" Press
atspi gone "About Monitors and Sound"
atspi window "Orlin Settara"
expect_running
seat_close "Orlin Settara"
expect_exit 0 10
echo "PASS: settara on Weston ($1): 48 beeps through $path, ended by its close box"
