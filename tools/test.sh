#!/usr/bin/env bash
# Installs what is missing, builds Kelmora and runs every test, those that drive
# the real octave-cli included; then the same suite built with the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
tools/sanitize.sh
