#!/usr/bin/env bash
# check_reproducible.sh [dist folder]: builds the packages a second time from a fresh clone of
# this checkout's commit, in a temporary folder elsewhere (the program only: Release, no tests,
# no compiler cache), and requires the same checksums as the packages in dist/ (default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dist="$(realpath "${1:-$root/dist}")"
commit="$(git -C "$root" rev-parse HEAD)"
work="$(mktemp -d /tmp/folivex-second-build.XXXXXX)"
trap 'rm -rf "$work"' EXIT

git clone -q --no-hardlinks "$root" "$work/FolivexConfig"
git -C "$work/FolivexConfig" checkout -q --detach "$commit"
export CCACHE_DISABLE=1
for arch in x64 x86; do
  echo "check_reproducible: building $arch in $work"
  bash "$work/FolivexConfig/scripts/build.sh" "$arch" >"$work/build-$arch.log" 2>&1 ||
    { cat "$work/build-$arch.log" >&2; exit 1; }
done
DIST_DIR="$work/dist" bash "$work/FolivexConfig/scripts/package.sh" >/dev/null

if diff "$dist/SHA256SUMS" "$work/dist/SHA256SUMS"; then
  echo "check_reproducible: the second build gives the same bytes"
  exit 0
fi
echo "check_reproducible: the second build differs (above: <first, >second)" >&2
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "check_reproducible: this checkout has uncommitted changes, which the clone lacks" >&2
exit 1
