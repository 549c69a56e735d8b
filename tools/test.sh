#!/usr/bin/env bash
# Installs what is missing, builds Kelmora and runs every test, those that drive
# the real octave-cli included; then the same suite built with the address and
# undefined-behaviour sanitizers. The sanitizer build compiles while the first
# suite runs: that one mostly waits for octave-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
tools/sanitize.sh --build-only >"$log" 2>&1 &
builder=$!
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 || status=$?
built=0
wait "$builder" || built=$?
if ((built)); then
  cat "$log"
fi
rm -f "$log"
if ((status || built)); then
  exit 1
fi
tools/sanitize.sh
