#!/usr/bin/env bash
# From the desktop a user opens the hard disk, opens it again without getting
# a second one, opens its System Folder and from there the command prompt,
# types a command that is only mirrored, and ends everything with "Q".
source "$(dirname "$0")/lib.sh"
start_display
start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)

# "Orlin HD" sits in the desktop's task area, below the menu bar.
click "$desktop" 520 150
disk=$(wait_window "Orlin HD" 5)
click "$desktop" 520 150
sleep 0.3
count=$(xdotool search --onlyvisible --name '^Orlin HD$' | wc -l)
[ "$count" -eq 1 ] || fail "$count windows \"Orlin HD\" after two clicks"

# "System Folder" is the second button of the disk's lower row.
click "$disk" 144 208
folder=$(wait_window "System Folder" 5)
click "$folder" 104 84
prompt=$(wait_window "CMD" 5)
marker="$E2E_LOG/typed"
xdotool windowactivate --sync "$prompt" 2>/dev/null || xdotool windowfocus --sync "$prompt"
xdotool type --delay 20 "touch $marker"
keys "$prompt" Return
sleep 0.3
[ ! -e "$marker" ] || fail "a typed command was run"
expect_running

# "Q", at the prompt's top right.
click "$prompt" 356 16
expect_exit 0 10
echo "vestra: Orlin HD opened once, System Folder and the prompt from it, Q ended it"
