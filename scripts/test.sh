#!/usr/bin/env bash
# Builds both Windows targets with their tests and runs every test program on a virtual display:
# the x64 ones under Wine, then the x86 ones under the x86 runner (scripts/x86-run.sh). Each
# build ends with its own ctest summary (the fuzz targets run before them; each x64 benchmark
# runs once after the x64 tests, for its exit code). When both pass, the download packages are
# made and checked (tests/package). The exit status fails on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stage() { echo "== $1 (after ${SECONDS}s)"; }
"$root/scripts/setup.sh"
source "$root/scripts/wine-env.sh"
# Without the x86 runner every x86 test fails below (loudly, with the reason); none is skipped.
x86_ready=1
"$root/scripts/setup.sh" --x86 || x86_ready=0

stage "build"
# Each build's test of the other processor's program needs both programs.
"$root/scripts/build.sh" x64 -DFOLIVEX_TESTS=ON -DFOLIVEX_OTHER_EXE="$root/build/x86/bin/FolivexConfig.exe"
"$root/scripts/build.sh" x86 -DFOLIVEX_TESTS=ON -DFOLIVEX_OTHER_EXE="$root/build/x64/bin/FolivexConfig.exe"

# run_tests <build dir> <wine> [<prefix for Wine's own commands>...]: one display and one Wine
# server for the whole run, so that each test program starts quickly.
run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    dir=$1 wine=$2; shift 2
    "$@" wineserver -p 30
    # Start Wine'"'"'s services now, away from ctest'"'"'s output pipes, which they would hold open.
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1
    ctest --test-dir "$dir" --output-on-failure --timeout 900 -j2
    status=$?
    "$@" wineserver -k 2>/dev/null || true
    exit $status' _ "$@"
}

status=0
# The portable units under libFuzzer: each target over its seeds, then a minute of fuzzing.
stage "fuzz"
"$root/scripts/fuzz.sh" 60 || status=1
tests_passed=1
stage "x64 tests"
run_tests "$root/build/x64" wine || tests_passed=0
# Each x64 benchmark once at its smallest size (--smoke), for its exit code only: a bench that
# can no longer get its figures fails the run; no timing is judged here.
stage "x64 benchmarks, once each"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  shopt -s nullglob
  benches=("$1"/bench/*.exe)
  ((${#benches[@]})) || { echo "test: no benchmark was built in $1/bench" >&2; exit 1; }
  wineserver -p 30
  wine cmd /c exit </dev/null >/dev/null 2>&1
  status=0 out=$(mktemp)
  for b in "${benches[@]}"; do
    if timeout 900 wine "$b" --smoke </dev/null >"$out" 2>&1; then
      echo "bench: $(basename "$b") --smoke: ok"
    else
      code=$?
      echo "bench: $(basename "$b") --smoke failed (exit $code):" >&2
      cat "$out" >&2
      status=1
    fi
  done
  rm -f "$out"
  wineserver -k 2>/dev/null || true
  exit $status' _ "$root/build/x64" || status=1
stage "x86 tests (x86 runner)"
# Real users' files beside the checkout are read in place: the runner's Wine server must see them.
real_world="$root/../shared/real-world"
[ -d "$real_world" ] && export FOLIVEX_X86_BIND="$(realpath "$real_world")${FOLIVEX_X86_BIND:+:$FOLIVEX_X86_BIND}"
((x86_ready)) || echo "test: the x86 runner is missing (see above): every x86 test fails" >&2
run_tests "$root/build/x86" "$root/scripts/x86-run.sh" "$root/scripts/x86-run.sh" --exec || tests_passed=0

# The download, made only from programs whose tests all passed; then what ships is checked:
# started from the unpacked zips, its headers, and a second build of the commit elsewhere.
if ((tests_passed)); then
  stage "packages"
  if "$root/scripts/package.sh"; then
    stage "package checks"
    "$root/tests/package/check_packages.sh" || status=1
    stage "second build for the reproducibility check"
    "$root/tests/package/check_reproducible.sh" || status=1
  else
    status=1
  fi
else
  status=1
  echo "test: no packages, since tests failed" >&2
fi

stage "done"
exit $status
