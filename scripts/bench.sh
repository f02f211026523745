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
  xvfb-run -a wine "$b"
done
