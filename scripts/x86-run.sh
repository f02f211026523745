#!/usr/bin/env bash
# x86-run.sh program.exe [args...]: runs a Windows program like `wine` does, but in the x86
# runner that scripts/x86-root.sh builds, where 32-bit programs run (this kernel runs no 32-bit
# code; there the 32-bit Wine loader runs under qemu-i386). The x86 build's emulator.
# x86-run.sh --exec command [args...] runs a command of the runner itself (wineserver, wineboot).
#
# Each call enters a private mount namespace, binds what the program needs at the same paths
# (this checkout, the Wine prefix, the X socket folder and the folder of $XAUTHORITY, plus the
# folders listed in FOLIVEX_X86_BIND, colon-separated) and chroots. Nothing stays mounted
# afterwards. Programs start through the 64-bit loader, which hands 32-bit ones to the emulated
# 32-bit loader; Wine's server and services stay 64-bit and native.
set -euo pipefail
# shellcheck source=wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

if [ ! -f "$FOLIVEX_X86_ROOT/.folivex-x86root" ]; then
  echo "x86-run: no x86 runner at $FOLIVEX_X86_ROOT; run scripts/setup.sh --x86" >&2
  exit 127
fi
if [ "$(id -u)" -ne 0 ]; then
  # Mounting and chroot need root; the environment must come along.
  exec sudo --preserve-env "$BASH" "${BASH_SOURCE[0]}" "$@"
fi

binds=("$_folivex_root" "$FOLIVEX_X86_PREFIX")
[ -d /tmp/.X11-unix ] && binds+=(/tmp/.X11-unix)
[ -n "${XAUTHORITY:-}" ] && [ -e "$XAUTHORITY" ] && binds+=("$(dirname "$(realpath "$XAUTHORITY")")")
IFS=: read -r -a extra <<<"${FOLIVEX_X86_BIND:-}"
for d in "${extra[@]}"; do [ -n "$d" ] && binds+=("$(realpath "$d")"); done

command=(/usr/lib/wine/wine64)
if [ "${1:-}" = "--exec" ]; then command=(); shift; fi

export WINEPREFIX="$FOLIVEX_X86_PREFIX"
# A crashing program ends instead of waiting in the debugger.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
mkdir -p "$FOLIVEX_X86_PREFIX"

# The inner shell runs in the new namespace: $1 the root, $2 the working folder, then the
# number of binds, the binds and the command.
exec unshare --mount --propagation private -- bash -c '
  set -e
  r=$1 cwd=$2 n=$3; shift 3
  for fs in proc dev sys; do mount --rbind "/$fs" "$r/$fs"; done
  for ((i = 0; i < n; i++)); do
    mkdir -p "$r$1" && mount --rbind "$1" "$r$1"; shift
  done
  [ -d "$r$cwd" ] || cwd=/
  exec chroot "$r" env --chdir="$cwd" "$@"
' _ "$FOLIVEX_X86_ROOT" "$PWD" "${#binds[@]}" "${binds[@]}" "${command[@]}" "$@"
