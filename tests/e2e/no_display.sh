#!/usr/bin/env bash
# Without a display a program says so in one line, with how to run it, and
# exits with status 1 instead of Qt's abort.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1: $out" >&2; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: not one line: $out" >&2; exit 1; }
case "$out" in
  *"no display"*"xvfb-run"*) echo "ok: $out" ;;
  *) echo "FAIL: unclear message: $out" >&2; exit 1 ;;
esac
