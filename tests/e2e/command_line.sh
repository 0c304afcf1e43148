#!/usr/bin/env bash
# command_line.sh PROGRAM...: each program answers --help and --version on
# standard output with status 0 and without a display, refuses anything else
# with the usage on standard error and status 2, and starts when Qt's
# -platform or -display option names where its windows go although the
# environment names no display. The loader never looks in the working folder
# for a program's libraries: files there named like them change nothing.
source "$(dirname "$0")/lib.sh"
out=$E2E_LOG/out err=$E2E_LOG/err
start_xvfb
planted=$(mktemp -d "$E2E_LOG/planted.XXXXXX")
for library in $(readelf -d "$@" "$(dirname "$1")"/*.so |
                 sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u); do
  echo "not a library" >"$planted/$library"
done
display=$DISPLAY
unset DISPLAY

for program in "$@"; do
  name=$(basename "$program")
  status=0

  for help in --help -h; do
    "$program" "$help" >"$out" 2>"$err" || status=$?
    [ "$status" -eq 0 ] || fail "$name $help: status $status"
    [ "$(head -n1 "$out")" = "Usage: $name [options]" ] || fail "$name $help: $(head -n1 "$out")"
    grep -q -- '--version' "$out" || fail "$name $help does not list --version"
    [ ! -s "$err" ] || fail "$name $help wrote to standard error: $(cat "$err")"
  done

  "$program" --version >"$out" 2>"$err" || status=$?
  [ "$status" -eq 0 ] || fail "$name --version: status $status"
  grep -qxE "$name [0-9]+\.[0-9]+\.[0-9]+" "$out" && [ "$(wc -l <"$out")" -eq 1 ] ||
    fail "$name --version printed: $(cat "$out")"
  [ ! -s "$err" ] || fail "$name --version wrote to standard error: $(cat "$err")"
  (cd "$planted" && "$program" --version) >"$out" 2>"$err" ||
    fail "$name --version, started in a folder of files named like its libraries: $(cat "$err")"

  for wrong in --bogus -z stray-file; do
    status=0
    "$program" "$wrong" >"$out" 2>"$err" || status=$?
    [ "$status" -eq 2 ] || fail "$name $wrong: status $status, expected 2"
    [ ! -s "$out" ] || fail "$name $wrong wrote to standard output: $(cat "$out")"
    grep -q "^$name: .*'$(sed 's/^-*//' <<<"$wrong")'" "$err" &&
      grep -qx "Usage: $name \[options\]" "$err" || fail "$name $wrong: unclear message: $(cat "$err")"
  done

  # The first paint report ends the program once its window is drawn.
  for where in "-platform offscreen" "-display $display"; do
    status=0
    # shellcheck disable=SC2086 # an option and its value
    ORLIN_BENCH_FIRST_PAINT=1 timeout 60 "$program" $where >"$out" 2>"$err" || status=$?
    [ "$status" -eq 0 ] && grep -qxE '[0-9]+' "$out" ||
      fail "$name $where: status $status, $(cat "$out" "$err")"
  done
done
echo "PASS: $# programs"
