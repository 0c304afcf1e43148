#!/usr/bin/env bash
# vestra copies a large file onto a memory stick (a file system without
# unnamed files, so the copy first goes to a hidden partial file there), and
# the desktop's Ctrl+Q ends the program in mid-copy: nothing is left on the
# stick. Then the program is started again and killed in mid-copy: the
# partial file it leaves goes with the next copy onto the stick.
#
#   vestra_filecopy_stick.sh VESTRA STICKFS
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" -eq 0 ] && [ -e /dev/fuse ] || skip "a stick of the test's own needs FUSE and the superuser"
mkdir "$E2E_LOG/from" "$E2E_LOG/stick" "$E2E_LOG/backing"
truncate -s 8G "$E2E_LOG/from/film.bin"
echo "a small file" >"$E2E_LOG/from/small.txt"
"$2" "$E2E_LOG/backing" "$E2E_LOG/stick" 2>"$E2E_LOG/stickfs.log" &
STICK_PID=$!
trap 'kill "$STICK_PID" 2>/dev/null || true; wait "$STICK_PID" 2>/dev/null || true; e2e_cleanup' EXIT
for _ in $(seq 100); do
  grep -q " $E2E_LOG/stick fuse" /proc/self/mounts && break
  sleep 0.05
done
grep -q " $E2E_LOG/stick fuse" /proc/self/mounts || skip "FUSE cannot mount here"

start_display
cd "$E2E_LOG/stick"

# copy_until_partial FILE: "&Copy a file" on the desktop's Edit menu, FILE
# chosen, "Copy File to Target Directory"; returns once the partial file is
# on the stick.
copy_until_partial() {
  local desktop copier
  desktop=$(wait_window "Orlin Vestra" 15)
  keys "$desktop" alt+e Return
  copier=$(wait_window "Orlin File Copy")
  choose_file_to_copy "$copier" "$1"
  press "$copier" "Copy File to Target Directory"
  for _ in $(seq 200); do
    [ -n "$(ls -A "$E2E_LOG/backing")" ] && break
    sleep 0.05
  done
  [ -n "$(ls -A "$E2E_LOG/backing")" ] || fail "no copy under way on the stick"
  echo "$desktop"
}

start_program "$1"
desktop=$(copy_until_partial "$E2E_LOG/from/film.bin")
keys "$desktop" ctrl+q
expect_exit 0 10
left=$(ls -A "$E2E_LOG/backing")
[ -z "$left" ] || fail "Quit in mid-copy left on the stick: $left"

start_program "$1"
copy_until_partial "$E2E_LOG/from/film.bin" >/dev/null
kill -KILL "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=""
left=$(ls -A "$E2E_LOG/backing")
case "$left" in
  .film.bin.*.part) ;;
  *) fail "a killed copy left on the stick: $left" ;;
esac

start_program "$1"
desktop=$(wait_window "Orlin Vestra" 15)
keys "$desktop" alt+e Return
copier=$(wait_window "Orlin File Copy")
choose_file_to_copy "$copier" "$E2E_LOG/from/small.txt"
press "$copier" "Copy File to Target Directory"
for _ in $(seq 200); do
  [ "$(ls -A "$E2E_LOG/backing")" = small.txt ] && break
  sleep 0.05
done
left=$(ls -A "$E2E_LOG/backing")
[ "$left" = small.txt ] || fail "after the next copy the stick holds: $left"
cmp "$E2E_LOG/from/small.txt" "$E2E_LOG/stick/small.txt" || fail "the copy differs from its source"
keys "$desktop" ctrl+q
expect_exit 0 10
echo "PASS: Quit in mid-copy left nothing on the stick, and a killed copy's partial file went"
