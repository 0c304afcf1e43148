#!/usr/bin/env bash
# command_line.sh PROGRAM...: each program answers --help and --version on
# standard output with status 0 and without a display, refuses anything else
# with the usage on standard error and status 2, and starts with Qt's
# -platform option even when the environment names no display.
set -uo pipefail
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

for program in "$@"; do
  name=$(basename "$program")
  ask() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"; }

  for help in --help -h; do
    ask "$help"
    status=$?
    [ "$status" -eq 0 ] || fail "$name $help: status $status"
    [ "$(head -n1 "$out")" = "Usage: $name [options]" ] || fail "$name $help: $(head -n1 "$out")"
    grep -q -- '--version' "$out" || fail "$name $help does not list --version"
    [ ! -s "$err" ] || fail "$name $help wrote to standard error: $(cat "$err")"
  done

  ask --version
  status=$?
  [ "$status" -eq 0 ] || fail "$name --version: status $status"
  grep -qxE "$name [0-9]+\.[0-9]+\.[0-9]+" "$out" && [ "$(wc -l <"$out")" -eq 1 ] ||
    fail "$name --version printed: $(cat "$out")"
  [ ! -s "$err" ] || fail "$name --version wrote to standard error: $(cat "$err")"

  for wrong in --bogus -z stray-file; do
    ask "$wrong"
    status=$?
    [ "$status" -eq 2 ] || fail "$name $wrong: status $status, expected 2"
    [ ! -s "$out" ] || fail "$name $wrong wrote to standard output: $(cat "$out")"
    grep -q "^$name: .*'$(sed 's/^-*//' <<<"$wrong")'" "$err" && grep -qx "Usage: $name \[options\]" "$err" ||
      fail "$name $wrong: unclear message: $(cat "$err")"
  done

  # The first paint report ends the program once its window is drawn.
  ORLIN_BENCH_FIRST_PAINT=1 timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$program" -platform offscreen >"$out" 2>"$err"
  status=$?
  [ "$status" -eq 0 ] && grep -qxE '[0-9]+' "$out" ||
    fail "$name -platform offscreen: status $status, $(cat "$out" "$err")"
done
[ "$failed" -eq 0 ] && echo "ok: $# programs"
exit "$failed"
