#!/usr/bin/env bash
# Builds the x64 benchmarks and runs each under Wine (figures only; nothing here is a test).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/wine-env.sh"
"$root/scripts/build.sh" x64 -DFOLIVEX_TESTS=ON >/dev/null
for b in "$root"/build/x64/bench/*.exe; do
  [ "$#" -gt 0 ] && [[ "$(basename "$b")" != *"$1"* ]] && continue
  echo "== $(basename "$b")"
  # The screen the tests and the start script use: a window of 960 x 720 fits, in true colour.
  xvfb-run -a -s "-screen 0 1280x1024x24" wine "$b"
done
