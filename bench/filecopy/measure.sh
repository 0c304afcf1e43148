#!/usr/bin/env bash
# Copies a 1 GB file on one disk with `cp` followed by `sync` of the copy and
# with the file copy window, RUNS times each in turn, and prints every run
# and the ratio of the median speeds. The window's copy is on the disk when it
# reports done (it flushes the file and its folder), so cp is measured up to
# the same point. The window should reach at least 0.9 of cp's speed while
# its event loop stays within 50 ms.
#
#   bench/filecopy/measure.sh BUILD_DIR [FOLDER_ON_THE_DISK] [RUNS]
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR [FOLDER] [RUNS]}
runs=${3:-5}
work=$(mktemp -d "${2:-/var/tmp}/orlin-filecopy.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/cp" "$work/window"
head -c 1000000000 /dev/urandom >"$work/source.bin"
sync
cp_times=()
window_times=()
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  cp "$work/source.bin" "$work/cp/"
  sync "$work/cp/source.bin"
  end=$(date +%s%N)
  seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
  cp_times+=("$seconds")
  awk -v s="$seconds" -v run="$run" \
    'BEGIN { printf "cp+sync run=%d copy_s=%.3f throughput_MBps=%.1f\n", run, s, 1e9 / s / 1e6 }'
  rm "$work/cp/source.bin"
  sync

  line=$("$build/bin/bench_filecopy" "$work/source.bin" "$work/window" 2>/dev/null)
  echo "window  run=$run $line"
  window_times+=("$(sed -n 's/.*copy_s=\([0-9.]*\).*/\1/p' <<<"$line")")
  cmp "$work/source.bin" "$work/window/source.bin"
  rm "$work/window/source.bin"
  sync
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cp_median=$(median "${cp_times[@]}")
window_median=$(median "${window_times[@]}")
awk -v c="$cp_median" -v w="$window_median" \
  'BEGIN { printf "median copy_s: cp+sync=%.3f window=%.3f speed_ratio=%.2f (goal >= 0.90)\n", c, w, c / w }'
