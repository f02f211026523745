#!/usr/bin/env bash
# setup.sh [--x86]: installs what building, running and testing need on Debian, and prepares
# the Wine prefix. With --x86 also the x86 runner (scripts/x86-root.sh, cached outside the
# checkout) and its Wine prefix, which running the x86 program needs.
# Idempotent: quiet when everything is already there.
set -euo pipefail

packages=(cmake ninja-build util-linux g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
          wine wine64 xvfb xauth googletest imagemagick x11-utils xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  # No 32-bit Wine: wine32 replaces the launcher with one that cannot start 64-bit programs here.
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# shellcheck source=wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: creating the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  xvfb-run -a wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: the Wine prefix could not be created" >&2
  exit 1
fi

[ "${1:-}" = "--x86" ] || exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo --preserve-env)
here="$(dirname "${BASH_SOURCE[0]}")"
"${sudo_cmd[@]}" bash "$here/x86-root.sh"
if [ ! -f "$FOLIVEX_X86_PREFIX/system.reg" ]; then
  echo "setup: creating the x86 Wine prefix $FOLIVEX_X86_PREFIX"
  xvfb-run -a bash "$here/x86-run.sh" wineboot --init >/dev/null 2>&1 || true
  bash "$here/x86-run.sh" --exec wineserver -w || true
fi
if [ ! -f "$FOLIVEX_X86_PREFIX/system.reg" ]; then
  echo "setup: the x86 Wine prefix could not be created" >&2
  exit 1
fi
