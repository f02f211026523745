#!/usr/bin/env bash
# run.sh [--x86] [settings.ini]: builds the x64 program (with --x86 the x86 one, run in the x86
# runner) and starts it under Wine, on the given settings file or on a copy of the bundled demo:
# the demo's settings and schemes, and a file manager's folder (named in COMMANDER_PATH) with
# its INI file of column sets and sample WDX plugins. Says what it does, one line per stage.
# Without a display it starts a virtual one, saves a screenshot of the window once it is
# painted, and says how to stop the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch=x64
if [ "${1:-}" = "--x86" ]; then arch=x86; shift; fi

if [ "$arch" = x86 ]; then
  echo "setup: checking the tools and the x86 runner (installs what is missing; the runner's first build takes a few minutes)"
  "$root/scripts/setup.sh" --x86
else
  echo "setup: checking the tools (installs what is missing)"
  "$root/scripts/setup.sh"
fi
source "$root/scripts/wine-env.sh"

# The build's own progress on one line where this is a terminal; its whole output in a log,
# whose errors are shown when it fails.
log="$root/build/run-build-$arch.log"
mkdir -p "$root/build"
[ -f "$root/build/$arch/build.ninja" ] && first="" || first=" (a first build takes 2 to 3 minutes of processor time, spread over the cores)"
echo "build: the $arch program and the demo plugins in build/$arch$first"
started=$SECONDS
if [ -t 1 ]; then
  progress() { while IFS= read -r line; do [[ $line =~ ^\[([0-9]+/[0-9]+)\] ]] && printf '\rbuild: step %s' "${BASH_REMATCH[1]}"; done; }
else
  progress() { cat >/dev/null; }
fi
if ! "$root/scripts/build.sh" "$arch" 2>&1 | tee "$log" | progress; then
  [ -t 1 ] && printf '\r\033[K'
  echo "build: failed; the errors (whole output in $log):" >&2
  grep -E -A12 '^FAILED:|CMake Error|error:' "$log" | head -n 80 >&2 || tail -n 40 "$log" >&2
  exit 1
fi
[ -t 1 ] && printf '\r\033[K'
echo "build: done in $((SECONDS - started)) s"

exe="$root/build/$arch/bin/FolivexConfig.exe"
if [ "$#" -gt 0 ]; then
  settings="$(realpath "$1")"
  what="$settings"
else
  # A fresh copy of the demo the build laid out, so that trying the program never changes it.
  demo="$root/build/demo"
  rm -rf "$demo" && cp -r "$root/build/$arch/demo" "$demo"
  cp -r "$root/build/$arch/bin/lng" "$demo/"
  settings="$demo/Folivex.ini"
  what="the demo in build/demo, file manager folder build/demo/commander"
fi
if [ "$arch" = x86 ]; then
  # The settings file's folder must be visible in the runner too; Z: is the root there.
  export FOLIVEX_X86_BIND="$(dirname "$settings")${FOLIVEX_X86_BIND:+:$FOLIVEX_X86_BIND}"
  wine=("$root/scripts/x86-run.sh")
  stop="bash $root/scripts/x86-run.sh --exec wineserver -k"
else
  wine=(wine)
  stop="WINEPREFIX=$WINEPREFIX wineserver -k"
fi
# Wine's drive Z: is the root of the file system.
windows_path() { local p="Z:$1"; echo "${p//\//\\}"; }
settings_w="$(windows_path "$settings")"
[ "$#" -gt 0 ] || export COMMANDER_PATH="$(windows_path "$demo/commander")"
echo "start: FolivexConfig ($arch) on $what"

if [ -n "${DISPLAY:-}" ]; then
  echo "start: the window opens on the display $DISPLAY; \"OK\", \"Abbrechen\" or closing it ends the program (or press Ctrl+C here)"
  exec "${wine[@]}" "$exe" "$settings_w"
fi

# No display: a virtual one, started before anything of Wine runs, so that Wine's desktop
# process uses it too (started without one, it places the window off centre).
shot="$root/build/FolivexConfig.png"
display=77
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"${wine[@]}" "$exe" "$settings_w" >/dev/null 2>&1 &
program_pid=$!
shown=""
for _ in $(seq 1 120); do
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || break
  if xwininfo -root -tree 2>/dev/null | grep -q '"Folivex'; then shown=1; break; fi
done
if [ -z "$shown" ]; then
  echo "start: no window appeared within two minutes" >&2
  kill "$program_pid" 2>/dev/null || true
  $stop >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  exit 1
fi
# Painted: the screen shows more than a few colours (a window made but not yet drawn leaves it
# black) and stays the same for a second (where 32-bit code is emulated, painting takes a few
# seconds more).
last=""
for _ in $(seq 1 60); do
  sleep 1
  now="$(import -window root rgb:- 2>/dev/null | md5sum)"
  if [ "$now" = "$last" ] && [ "$(import -window root -format %k info: 2>/dev/null || echo 0)" -gt 16 ]; then break; fi
  last="$now"
done
import -window root "$shot"
echo "start: no display here, so FolivexConfig runs on the virtual display $DISPLAY (Xvfb, process $xvfb_pid)"
echo "start: screenshot of its window: $shot"
echo "start: stop it with: $stop; kill $xvfb_pid"
