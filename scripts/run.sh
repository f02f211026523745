#!/usr/bin/env bash
# run.sh [settings.ini]: builds the x64 program and starts it under Wine, on the given
# settings file or on the bundled demo configuration. Without a display it starts a virtual
# one, saves a screenshot of the window and says how to stop the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/wine-env.sh"
"$root/scripts/build.sh" x64 >/dev/null

exe="$root/build/x64/bin/FolivexConfig.exe"
if [ "$#" -gt 0 ]; then
  settings="$(realpath "$1")"
else
  # The demo is copied so that trying the program never changes the checked-in files.
  demo="$root/build/demo"
  rm -rf "$demo" && cp -r "$root/demo" "$demo"
  cp -r "$root/build/x64/bin/lng" "$demo/" 2>/dev/null || true
  settings="$demo/Folivex.ini"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec wine "$exe" "$(winepath -w "$settings" 2>/dev/null)"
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
wine "$exe" "$(winepath -w "$settings" 2>/dev/null)" >/dev/null 2>&1 &
for _ in $(seq 1 60); do
  sleep 1
  if xwininfo -root -tree 2>/dev/null | grep -q 'Folivex'; then break; fi
done
sleep 2
import -window root "$shot"
echo "No display: FolivexConfig runs on the virtual display $DISPLAY."
echo "Screenshot of its window: $shot"
echo "Stop it with: WINEPREFIX=$WINEPREFIX wineserver -k; kill $xvfb_pid"
