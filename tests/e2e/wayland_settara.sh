#!/usr/bin/env bash
# settara on a Wayland compositor opens at its designed size, 574 by 442
# pixels, wherever the compositor puts it, and its beeps are heard: as a native client
# through the desktop's bell sound, through XWayland by the X bell (the first
# argument says which); one beep for each press of "C:\" and "Orlin System"
# on "Startup Disk" and of "Setup Printer" on "Chooser", and no other.
# (The slider's and check boxes' beeps answer mouse clicks only, which
# nothing can send to a compositor without a seat.)
source "$(dirname "$0")/lib.sh"
start_wayland "$1"
path="sound theme"
[ "$1" = native ] || path="platform"
start_program "$2"
atspi window "Orlin Settara" 10
if [ "$1" = native ]; then
  size=$(atspi size "Orlin Settara")
else
  size=$(xdotool getwindowgeometry "$(wait_window "Orlin Settara")" | sed -n 's/ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
fi
[ "$size" = "574 442" ] || fail "the window is $size pixels, designed 574 442"
atspi do "Orlin Settara" "Startup Disk" Press
atspi do "Orlin Settara" 'C:\' Press
atspi do "Orlin Settara" "Orlin System " Press
atspi do "Orlin Settara" "Chooser" Press
atspi do "Orlin Settara" "Setup Printer" Press
for _ in $(seq 100); do
  [ "$(wc -l <"$ORLIN_BEEP_LOG")" -ge 3 ] && break
  sleep 0.05
done
atspi do "Orlin Settara" "Quit" Press
expect_exit 0 10
# Counted once the program has ended, so that nothing more can come later.
expect_beeps 3 "$path"
if [ "$1" = native ]; then
  [ -s "$E2E_LOG/sound.raw" ] || fail "no bell sound reached the sound device"
fi
echo "PASS: settara on Weston ($1): 3 beeps through $path"
