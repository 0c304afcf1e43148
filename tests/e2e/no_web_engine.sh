#!/usr/bin/env bash
# The web engine is loaded with the browser window, never at start-up: the
# program itself must not link it.
set -euo pipefail
if ldd "$1" | grep -i webengine; then
  echo "FAIL: $(basename "$1") links the web engine" >&2
  exit 1
fi
echo "ok: $(basename "$1") does not link the web engine"
