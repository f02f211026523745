#!/usr/bin/env bash
# check_packages.sh [dist folder] [build folder]: checks what ships, from the zips themselves.
# The checksums hold; each unpacked program keeps its hardening (pe_check.py, after
# pe_check_test.py has shown on that very program that the check finds each fault) and names
# no folder of the build; no zip holds a sample plugin of the demo. Started from its unpacked
# folder on a copy of the demo the build laid out (<build>/<arch>/demo, its file manager folder
# named by COMMANDER_PATH; x64 under Wine, x86 in the x86 runner), the program goes through the
# demo (package_start_check: the scan finds this processor's sample plugins, the Import page
# lists the column sets, the field dialog a sample plugin's fields) and "Abbrechen" ends it
# with nothing written, in the demo copy or beside the program. Uses the test builds'
# package_start_check; without a display it starts a virtual one.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
dist="$(realpath "${1:-$root/dist}")"
build="$(realpath "${2:-$root/build}")"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$dist" "$build"
fi
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"

status=0
fail() { echo "check_packages: $*" >&2; status=1; }
# Every file below the folders given: name, size, time and content.
snapshot() { find "$@" -printf '%p %s %T@\n' | sort; find "$@" -type f -print0 | sort -z | xargs -0 sha256sum; }

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for arch in x64 x86; do
  zips=("$dist"/FolivexConfig-*-"$arch".zip)
  [ -f "${zips[0]}" ] || { fail "no $arch package in $dist"; continue; }
  name="$(basename "${zips[0]}" .zip)"
  unzip -q "${zips[0]}" -d "$work/$arch"
  exe="$work/$arch/$name/FolivexConfig.exe"
  [ -f "$exe" ] || { fail "$name.zip holds no $name/FolivexConfig.exe"; continue; }
  for file in LIESMICH.txt README.txt lng/Deutsch.lng lng/English.lng; do
    [ -f "$work/$arch/$name/$file" ] || fail "$name.zip lacks $file"
  done
  if unzip -Z1 "${zips[0]}" | grep -qi '\.wdx'; then
    fail "$name.zip ships a WDX plugin: $(unzip -Z1 "${zips[0]}" | grep -i '\.wdx' | head -n 3 | tr '\n' ' ')"
  fi
  for folder in lng help; do
    [ ! -d "$build/$arch/bin/$folder" ] || diff -r "$build/$arch/bin/$folder" "$work/$arch/$name/$folder" >/dev/null ||
      fail "$name.zip does not hold the build's $folder/ as it is"
  done

  python3 "$here/pe_check_test.py" "$arch" "$exe" || status=1
  python3 "$here/pe_check.py" "$arch" "$exe" || status=1
  for folder in "$root" "$build"; do
    if { strings -a "$exe"; strings -a -el "$exe"; } | grep -qF "$folder"; then
      fail "$name: the program names the build's folder $folder"
    fi
  done

  demo="$work/$arch-demo"
  [ -d "$build/$arch/demo/commander/Plugins/wdx" ] || { fail "no demo laid out in $build/$arch/demo"; continue; }
  cp -r "$build/$arch/demo" "$demo"
  demo_w="Z:${demo//\//\\}"
  export COMMANDER_PATH="$demo_w\\commander"
  before="$(snapshot "$work/$arch" "$demo")"
  if [ "$arch" = x64 ]; then
    run=(wine) server=(wineserver)
  else
    export FOLIVEX_X86_BIND="$work"
    run=("$root/scripts/x86-run.sh") server=("$root/scripts/x86-run.sh" --exec wineserver)
  fi
  # Wine's services start here, away from this script's output, which they would hold open.
  "${run[@]}" cmd /c exit </dev/null >/dev/null 2>&1 || true
  echo "check_packages: starting $name from its unpacked folder"
  "${run[@]}" "$build/$arch/tests/package_start_check.exe" "Z:${exe//\//\\}" "$demo_w\\Folivex.ini" ||
    fail "$name: the program from the package did not go through the demo and end as it should"
  "${server[@]}" -w 2>/dev/null || true
  after="$(snapshot "$work/$arch" "$demo")"
  [ "$before" = "$after" ] || fail "$name: \"Abbrechen\" changed files: $(diff <(echo "$before") <(echo "$after") | head -n 20)"
done
((status == 0)) && echo "check_packages: both packages pass"
exit $status
