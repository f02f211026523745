#!/usr/bin/env bash
# Builds both Windows targets and runs every test under Wine on a virtual display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/wine-env.sh"

# The x86 program and test plugins are compiled and checked; they cannot run on this kernel.
"$root/scripts/build.sh" x86 -DFOLIVEX_TESTS=OFF
"$root/scripts/build.sh" x64 -DFOLIVEX_TESTS=ON -DFOLIVEX_OTHER_EXE="$root/build/x86/bin/FolivexConfig.exe"

# One display and one Wine server for the whole run: each test program then starts quickly.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wineserver -p 30
  # Start Wine'"'"'s services now, away from ctest'"'"'s output pipes, which they would hold open.
  wine cmd /c exit </dev/null >/dev/null 2>&1
  ctest --test-dir "$1" --output-on-failure --timeout 900 -j2
  status=$?
  wineserver -k 2>/dev/null || true
  exit $status' _ "$root/build/x64"
