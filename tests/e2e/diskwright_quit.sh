#!/usr/bin/env bash
# diskwright starts on its main window, prints a transcript, opens its about
# window, and its "Quit" label ends the program with both windows open.
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"

main=$(wait_window "Orlin Diskwright")
# "Format Drive", then "Verify Drive": both transcripts, in that order.
keys "$main" ctrl+f ctrl+v
atspi holds "Orlin Diskwright" "Transcript" "Formatting
Starting formatting
Checking file and disk contents
Checking boot record
Finished formatting
Verifing disk
Starting verify process 
Checking file and disk contents
Checking boot record
Checking Orlin File System  record
Finished formatting"
# The about window has no title: count the program's visible windows.
windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
[ "$(windows)" -eq 1 ] || fail "$(windows) windows before F1, expected 1"
keys "$main" F1
for _ in $(seq 100); do
  [ "$(windows)" -eq 2 ] && break
  sleep 0.05
done
[ "$(windows)" -eq 2 ] || fail "no about window after F1"
press "$main" "Quit" label
expect_exit 0
echo "PASS: diskwright ends with Quit"
