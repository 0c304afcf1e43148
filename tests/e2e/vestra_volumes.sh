#!/usr/bin/env bash
# From the desktop a user opens the hard disk, opens it again without getting
# a second one, opens its System Folder, and ends everything with Ctrl+Q.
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
wait_window "System Folder" 5 >/dev/null
expect_running

keys "$desktop" ctrl+q
expect_exit 0 10
echo "vestra: Orlin HD opened once, System Folder from it, Ctrl+Q ended it"
