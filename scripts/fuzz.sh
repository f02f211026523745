#!/usr/bin/env bash
# fuzz.sh [seconds] [target...]: builds the fuzz targets natively (clang, libFuzzer, ASan,
# UBSan) in build/fuzz, runs each over its seed corpus in fuzz/corpus/<target>, then fuzzes
# each for the given seconds (default 60). Exits non-zero on any finding; the input that
# found it is kept in build/fuzz/findings/. New inputs collect in build/fuzz/corpus/<target>.
# FUZZ_BUILD_DIR and FUZZ_CMAKE_ARGS give another build folder and its configuration.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(ini_document extended_text column_import pe_image check_protocol)

# clang and its libFuzzer runtime, when missing.
packages=(clang libclang-rt-dev cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "fuzz: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
if [ ! -f "$build/build.ninja" ] || [ -n "${FUZZ_CMAKE_ARGS:-}" ]; then
  # shellcheck disable=SC2086
  cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ ${FUZZ_CMAKE_ARGS:-} >/dev/null
fi
if ! out="$(cmake --build "$build" 2>&1)"; then
  echo "$out" >&2
  echo "fuzz: the build failed" >&2
  exit 1
fi

mkdir -p "$build/findings"
passed=0 failed=0
for t in "${targets[@]}"; do
  exe="$build/${t}_fuzz"
  seeds="$root/fuzz/corpus/$t"
  work="$build/corpus/$t"
  log="$build/$t.log"
  mkdir -p "$work"
  dict=()
  case "$t" in pe_image | check_protocol) ;; *) dict=(-dict="$root/fuzz/ini.dict") ;; esac
  # A slow input is a finding too: no input of a few kilobytes may take seconds.
  opts=(-timeout=25 -rss_limit_mb=2048 -artifact_prefix="$build/findings/$t-" -print_final_stats=1 "${dict[@]}")
  status=0
  "$exe" "${opts[@]}" -runs=0 "$seeds" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    "$exe" "${opts[@]}" -max_total_time="$seconds" "$work" "$seeds" >>"$log" 2>&1 || status=$?
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{n += $2} END {print n + 0}')
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "fuzz: $t: $runs executions in ${seconds} s, no finding"
  else
    failed=$((failed + 1))
    echo "fuzz: $t: FINDING after $runs executions (exit $status); log: $log"
    grep -E 'invariant broken|ERROR:|SUMMARY:|Test unit written' "$log" | head -n 6 | sed 's/^/  /'
  fi
done
echo "fuzz: ${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ]
