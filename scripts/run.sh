#!/usr/bin/env bash
# run.sh [--x86] [settings.ini]: builds the x64 program (with --x86 the x86 one, run in the x86
# runner) and starts it under Wine, on the given settings file or on the bundled demo
# configuration. Without a display it starts a virtual one, saves a screenshot of the window
# and says how to stop the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch=x64
if [ "${1:-}" = "--x86" ]; then arch=x86; shift; fi
if [ "$arch" = x86 ]; then "$root/scripts/setup.sh" --x86; else "$root/scripts/setup.sh"; fi
source "$root/scripts/wine-env.sh"
"$root/scripts/build.sh" "$arch" >/dev/null

exe="$root/build/$arch/bin/FolivexConfig.exe"
if [ "$#" -gt 0 ]; then
  settings="$(realpath "$1")"
else
  # The demo is copied so that trying the program never changes the checked-in files.
  demo="$root/build/demo"
  rm -rf "$demo" && cp -r "$root/demo" "$demo"
  cp -r "$root/build/$arch/bin/lng" "$demo/" 2>/dev/null || true
  settings="$demo/Folivex.ini"
fi
if [ "$arch" = x86 ]; then
  # The settings file's folder must be visible in the runner too; Z: is the root there.
  export FOLIVEX_X86_BIND="$(dirname "$settings")${FOLIVEX_X86_BIND:+:$FOLIVEX_X86_BIND}"
  wine=("$root/scripts/x86-run.sh")
  stop="bash $root/scripts/x86-run.sh --exec wineserver -k"
  settings_w="Z:${settings//\//\\}"
else
  wine=(wine)
  stop="WINEPREFIX=$WINEPREFIX wineserver -k"
  settings_w="$(winepath -w "$settings" 2>/dev/null)"
fi
if [ -n "${DISPLAY:-}" ]; then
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
sleep 1
"${wine[@]}" "$exe" "$settings_w" >/dev/null 2>&1 &
for _ in $(seq 1 60); do
  sleep 1
  if xwininfo -root -tree 2>/dev/null | grep -q 'Folivex'; then break; fi
done
# Painting takes a few seconds more where 32-bit code is emulated.
if [ "$arch" = x86 ]; then sleep 10; else sleep 2; fi
import -window root "$shot"
echo "No display: FolivexConfig runs on the virtual display $DISPLAY."
echo "Screenshot of its window: $shot"
echo "Stop it with: $stop; kill $xvfb_pid"
