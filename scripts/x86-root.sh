#!/usr/bin/env bash
# Builds the x86 runner once: a Debian 12 root file system with 64-bit Wine, 32-bit Wine and
# bookworm-backports' qemu-user, in which 32-bit Windows programs run although this kernel runs
# no 32-bit code (the 32-bit Wine loader runs under qemu-i386). Cached outside the checkout and
# shared by all checkouts; a later call returns at once. Changes nothing on the host besides
# the cache: no apt source, no foreign architecture, no package is added.
set -euo pipefail
# shellcheck source=wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
cache="$FOLIVEX_X86_CACHE"
rootfs="$FOLIVEX_X86_ROOT"
# Raise when the recipe below changes, so that cached file systems are rebuilt.
stamp="folivex-x86root 1"

[ "$(cat "$rootfs/.folivex-x86root" 2>/dev/null)" = "$stamp" ] && exit 0

die() { echo "x86-root: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || die "building the x86 root file system needs root (mmdebstrap --mode=root)"
mkdir -p "$cache"
# One builder at a time; another checkout may be building the same cache right now.
exec 9>"$cache/.lock"
flock 9
[ "$(cat "$rootfs/.folivex-x86root" 2>/dev/null)" = "$stamp" ] && exit 0

# The host's own Debian mirror, else Debian's redirector.
mirror="${FOLIVEX_DEBIAN_MIRROR:-}"
if [ -z "$mirror" ]; then
  mirror="$(grep -hoE '(URIs:|^deb) +https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list.d/*.sources \
              /etc/apt/sources.list 2>/dev/null | awk '{print $2; exit}' || true)"
  mirror="${mirror:-http://deb.debian.org/debian}"
fi
mirror="${mirror%/}"
security="${mirror%/debian}/debian-security"

# mmdebstrap is run from its package file, not installed: the host's packages stay as they are.
tool="$cache/mmdebstrap"
if [ ! -x "$tool/usr/bin/mmdebstrap" ]; then
  echo "x86-root: fetching mmdebstrap"
  rm -rf "$tool" "$cache/deb" && mkdir -p "$cache/deb"
  (cd "$cache/deb" && { apt-get download mmdebstrap >/dev/null 2>&1 ||
                        { apt-get update -qq && apt-get download mmdebstrap >/dev/null; }; }) ||
    die "cannot fetch mmdebstrap from the host's apt sources"
  dpkg-deb -x "$cache"/deb/mmdebstrap_*.deb "$tool"
  rm -rf "$cache/deb"
fi

echo "x86-root: building $rootfs from $mirror (a few minutes, about 2.5 GB, once)"
work="$rootfs.new"
rm -rf --one-file-system "$work"
# The 32-bit Wine loader is diverted and replaced by a script that runs it under qemu-i386;
# -0 keeps argv[0], without which 32-bit Wine cannot start child processes.
loader='#!/bin/sh
WINELOADERNOEXEC=1 exec qemu-i386 -0 /usr/lib/wine/wine /usr/lib/wine/wine.i386 "$@"'
nice -n 10 perl "$tool/usr/bin/mmdebstrap" --mode=root --variant=apt --architectures=amd64,i386 \
  --quiet --aptopt='Acquire::Retries "3"' \
  --include=wine,wine64,wine32:i386,qemu-user/bookworm-backports,xauth \
  --customize-hook='chroot "$1" dpkg-divert --quiet --local --rename --divert /usr/lib/wine/wine.i386 --add /usr/lib/wine/wine' \
  --customize-hook="printf '%s\n' '$loader' > \"\$1/usr/lib/wine/wine\" && chmod 755 \"\$1/usr/lib/wine/wine\"" \
  --customize-hook='rm -rf "$1"/var/cache/apt/archives/*.deb "$1"/var/lib/apt/lists/*_Packages' \
  bookworm "$work" \
  "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
  "deb $mirror bookworm-backports main" "deb $security bookworm-security main" ||
  { rm -rf --one-file-system "$work"; die "mmdebstrap failed: the x86 tests cannot run on this machine"; }
[ -x "$work/usr/bin/qemu-i386" ] && [ -f "$work/usr/lib/wine/wine.i386" ] ||
  { rm -rf --one-file-system "$work"; die "the root file system lacks qemu-i386 or 32-bit Wine"; }
echo "$stamp" > "$work/.folivex-x86root"
rm -rf --one-file-system "$rootfs" && mv "$work" "$rootfs"
echo "x86-root: ready"
