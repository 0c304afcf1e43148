#!/usr/bin/env bash
# settara on a Wayland compositor with a pointer, as a native client or
# through XWayland (the first argument): a click on the volume slider gives
# its 45 beeps, as a native client through the desktop's bell sound, through
# XWayland by the X bell. Then it ends as designed: "Quit" with "About
# Monitors and Sound" open leaves it running, that window's "Close" brings a
# fresh settings window, and that window's close box ends it.
source "$(dirname "$0")/lib.sh"
start_wayland "$1" seat
path="sound theme"
[ "$1" = native ] || path="platform"
# Each ring opens the sound device afresh, and the device that plays into a
# file takes a buffer as large as the null device offers, over a gigabyte:
# 45 in a row take minutes under AddressSanitizer. Counting needs no file.
echo 'pcm.!default { type null }' >"$ALSA_CONFIG_PATH"
start_program "$2"
atspi window "Orlin Settara" 10

# "Monitors and Sound" is the page open at start.
seat_press "Orlin Settara" "Volume" slider
for _ in $(seq 100); do
  [ "$(wc -l <"$ORLIN_BEEP_LOG")" -ge 45 ] && break
  sleep 0.05
done
[ "$(wc -l <"$ORLIN_BEEP_LOG")" -ge 45 ] || fail "$(wc -l <"$ORLIN_BEEP_LOG") beeps, expected 45"

seat_press "Orlin Settara" "Monitors and Sound information"
atspi window "About Monitors and Sound"
seat_press "Orlin Settara" "Quit"
atspi gone "Orlin Settara"
# The program decides whether to end once the click's handler has returned;
# "Close", answered by a fresh settings window, comes after that.
atspi do "About Monitors and Sound" "Close" Press
atspi gone "About Monitors and Sound"
atspi window "Orlin Settara"
expect_running
seat_close "Orlin Settara"
expect_exit 0 10
# Counted once the program has ended, so that no late beep goes unheard.
expect_beeps 45 "$path"
echo "PASS: settara on Weston ($1): the slider's 45 beeps through $path, ended by its close box"
