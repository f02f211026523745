#!/usr/bin/env bash
# package.sh [build folder]: makes the download from the two builds in <build folder>/x64 and
# <build folder>/x86 (default build/): dist/FolivexConfig-<version>-x64.zip and -x86.zip, each
# holding one folder with the stripped program, lng/, help/ (when the build has it) and the
# user texts; beside them each program's debug information (<package>.debug, linked from the
# program) and SHA256SUMS. The same commit gives the same bytes: times come from the commit
# (SOURCE_DATE_EPOCH) and the zip entries are in name order. DIST_DIR names another output
# folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
dist="${DIST_DIR:-$root/dist}"
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"
export LC_ALL=C TZ=UTC

version_of() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/$1/CMakeCache.txt"; }
version="$(version_of x64)"
if [ -z "$version" ] || [ "$version" != "$(version_of x86)" ]; then
  echo "package: the builds in $build/x64 and $build/x86 must exist and have one version" >&2
  exit 1
fi

mkdir -p "$dist"
rm -f "$dist"/FolivexConfig-*.zip "$dist"/FolivexConfig-*.debug "$dist/SHA256SUMS"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
for arch in x64 x86; do
  case $arch in x64) triplet=x86_64-w64-mingw32 ;; x86) triplet=i686-w64-mingw32 ;; esac
  name="FolivexConfig-$version-$arch"
  bin="$build/$arch/bin"
  folder="$stage/$name"
  mkdir -p "$folder"
  # The debug information beside the zips; the program names it (with its checksum), so a
  # debugger given both finds it.
  "$triplet-objcopy" --only-keep-debug "$bin/FolivexConfig.exe" "$dist/$name.debug"
  (cd "$dist" && "$triplet-objcopy" --strip-all --add-gnu-debuglink="$name.debug" \
     "$bin/FolivexConfig.exe" "$folder/FolivexConfig.exe")
  cp -r "$bin/lng" "$folder/lng"
  [ ! -d "$bin/help" ] || cp -r "$bin/help" "$folder/help"
  for text in LIESMICH.txt README.txt; do
    # UTF-8 with its mark and Windows line ends, so that every Notepad shows the umlauts.
    { printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e 's/$/\r/' "$root/scripts/package/$text"; } >"$folder/$text"
  done
  python3 "$root/scripts/reproducible_zip.py" "$dist/$name.zip" "$folder"
done
(cd "$dist" && sha256sum -- *.zip *.debug >SHA256SUMS)
for f in "$dist"/*.zip; do
  echo "package: $(basename "$f"): $(stat -c %s "$f") bytes"
done
