#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs it. Extra arguments go to ctest (for example
# -R PathBar). Any report fails the run, also one written by a child process
# no test looks at (the relay, a started program): reports go to files, which
# are shown at the end. With --build-only as its only argument it stops
# after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
root=$PWD
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
if [[ "${1:-}" == --build-only ]]; then
  exit 0
fi
reports=$root/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 900 "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for report in "$reports"/*; do
    echo "== $report"
    cat "$report"
  done
  status=1
fi
exit "$status"
