#!/usr/bin/env bash
# Copies a 1 GB file on one disk with cp and with the file copy window, three
# times each in turn, and prints every run. The window's copy should reach at
# least 0.9 of cp's speed while its event loop stays within 50 ms.
#
#   bench/filecopy/measure.sh BUILD_DIR [FOLDER_ON_THE_DISK]
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR [FOLDER]}
work=$(mktemp -d "${2:-/var/tmp}/orlin-filecopy.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/cp" "$work/window"
head -c 1000000000 /dev/urandom >"$work/source.bin"
sync
for run in 1 2 3; do
  start=$(date +%s%N)
  cp "$work/source.bin" "$work/cp/"
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "cp     run=%d copy_s=%.3f throughput_MBps=%.1f\n", '"$run"', ns / 1e9, 1e9 / (ns / 1e9) / 1e6 }'
  rm "$work/cp/source.bin"
  sync
  printf 'window run=%d ' "$run"
  "$build/bin/bench_filecopy" "$work/source.bin" "$work/window" 2>/dev/null
  cmp "$work/source.bin" "$work/window/source.bin"
  rm "$work/window/source.bin"
  sync
done
