#!/usr/bin/env bash
# From the desktop a user opens the hard disk, opens it again without getting
# a second one, opens its System Folder and from there the command prompt,
# types a command that is only mirrored, and ends everything with "Q".
source "$(dirname "$0")/lib.sh"
start_display
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)

press "$desktop" "Orlin HD"
disk=$(wait_window "Orlin HD" 5)
press "$desktop" "Orlin HD"
# The disk's "System Folder" answers after the desktop has handled the second
# click (X input comes in order): one disk window still.
press "$disk" "System Folder"
folder=$(wait_window "System Folder" 5)
count=$(xdotool search --onlyvisible --name '^Orlin HD$' | wc -l)
[ "$count" -eq 1 ] || fail "$count windows \"Orlin HD\" after two clicks"

press "$folder" "Command prompt"
prompt=$(wait_window "CMD" 5)
marker="$E2E_LOG/typed"
xdotool windowactivate --sync "$prompt" 2>/dev/null || xdotool windowfocus --sync "$prompt"
xdotool type --delay 20 "touch $marker"
keys "$prompt" Return
# Return is a line break in the multi-line command line, mirrored too.
atspi holds "CMD" "Display" "touch $marker"$'\n'
expect_running
# "Q" ends the program after it has handled every key before it; whatever
# the command line was to run would have run by then.
press "$prompt" "Q"
expect_exit 0 10
[ ! -e "$marker" ] || fail "a typed command was run"
echo "vestra: Orlin HD opened once, System Folder and the prompt from it, Q ended it"
