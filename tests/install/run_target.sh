#!/usr/bin/env bash
# run_target.sh SOURCE_DIR BUILD_DIR MODULE...: the target that scripts/run
# builds brings the modules vestra loads. Each module is moved aside, the
# target is built, and the module must be back; whatever happens, the build
# tree keeps its modules.
set -euo pipefail
source=$1 build=$2
shift 2
targets=$(sed -n 's/^cmake --build .* --target \(.*\)$/\1/p' "$source/scripts/run")
[ -n "$targets" ] || { echo "FAIL: no target found in scripts/run" >&2; exit 1; }
modules=("$@")
aside=$(mktemp -d)
restore() {
  for module in "${modules[@]}"; do
    [ -e "$build/bin/$module.so" ] || mv "$aside/$module.so" "$build/bin/" 2>/dev/null || true
  done
  rm -rf "$aside"
}
trap restore EXIT
for module in "${modules[@]}"; do
  [ -f "$build/bin/$module.so" ] || { echo "FAIL: $module is not built in $build" >&2; exit 1; }
  mv "$build/bin/$module.so" "$aside/"
done
# shellcheck disable=SC2086 # one or more target names
cmake --build "$build" --target $targets >"$aside/build.log" 2>&1 ||
  { cat "$aside/build.log" >&2; echo "FAIL: building $targets failed" >&2; exit 1; }
for module in "${modules[@]}"; do
  [ -f "$build/bin/$module.so" ] || { echo "FAIL: building $targets does not build $module" >&2; exit 1; }
done
echo "ok: $targets brings ${modules[*]}"
