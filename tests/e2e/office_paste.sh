#!/usr/bin/env bash
# A line of a million characters (Latin and Hebrew words by turns, with
# combining marks) from another program comes into the word processor by
# each way a person has: Shift+Insert, the text box's context menu, a middle
# click, and drag and drop. After each, a typed key lands after the line and
# Copy gives back exactly the line and the key.
source "$(dirname "$0")/lib.sh"
source_program=$2

python3 - "$E2E_LOG/line.txt" <<'PY'
import sys
words = "shalom \u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd cafe\u0301 \u05e2\u05d5\u05b9\u05dc\u05b8\u05dd "
line = (words * (1000000 // len(words) + 1))[:1000000]
open(sys.argv[1], "w", encoding="utf-8").write(line)
PY
printf 'x' | cat "$E2E_LOG/line.txt" - >"$E2E_LOG/expected.txt"

start_display
cd "$E2E_LOG"
start_program "$1"
trap '[ -n "${SOURCE_PID:-}" ] && kill "$SOURCE_PID" 2>/dev/null; e2e_cleanup' EXIT
desktop=$(wait_window "Orlin Vestra" 15)
press "$desktop" "Orlin Office"
launcher=$(wait_window "Orlin Office")
press "$launcher" "Orlin Word"
word=$(wait_window "OrlinWord")
wait_gone "Orlin Office"
document=$(spot "$word" "Document") || exit 1

# offer: another program owns the clipboard and the primary selection with
# the line, and shows the window it drags the line from; the word processor
# stays in front where the pointer clicks into it.
offer() {
  "$source_program" offer "$E2E_LOG/line.txt" >"$E2E_LOG/source.log" 2>&1 &
  SOURCE_PID=$!
  wait_window "Text source" >/dev/null
  xdotool windowraise "$word"
}

# expect_line WAY: a key after the line, then Copy, gives the line and the key.
expect_line() {
  keys "$word" x ctrl+c
  for _ in $(seq 120); do
    "$source_program" read >"$E2E_LOG/copied.txt" 2>/dev/null || true
    cmp -s "$E2E_LOG/copied.txt" "$E2E_LOG/expected.txt" && break
    sleep 0.5
  done
  cmp "$E2E_LOG/copied.txt" "$E2E_LOG/expected.txt" ||
    fail "$1: Copy gave $(wc -c <"$E2E_LOG/copied.txt") bytes, not the line and the key"
  kill "$SOURCE_PID"
  wait "$SOURCE_PID" 2>/dev/null || true
  SOURCE_PID=""
  keys "$word" ctrl+n
  echo "ok: $1"
}

offer
keys "$word" shift+Insert
expect_line "Shift+Insert"

offer
# The menu is a window of its own; "p" chooses Paste once it is open.
shown() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
before=$(shown)
xdotool mousemove --window "$word" $document click 3
for _ in $(seq 100); do
  [ "$(shown)" -gt "$before" ] && break
  sleep 0.05
done
[ "$(shown)" -gt "$before" ] || fail "no context menu after a right click"
xdotool key p
expect_line "the context menu's Paste"

offer
xdotool mousemove --window "$word" $document click 2
expect_line "a middle click"

offer
source_window=$(wait_window "Text source")
xdotool windowraise "$source_window"
xdotool mousemove --window "$source_window" 100 50 mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$source_window" $((100 + step * 10)) 50
  sleep 0.1
done
read -r x y <<<"$document"
xdotool mousemove --window "$word" $((x - 20)) $((y - 10))
sleep 0.3
xdotool mousemove --window "$word" $document
sleep 0.5
xdotool mouseup 1
expect_line "drag and drop"

expect_running
keys "$word" ctrl+q
expect_exit 0 30
echo "PASS: a million-character line comes into the word processor whole by every way"
