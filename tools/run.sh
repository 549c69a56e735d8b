#!/usr/bin/env bash
# Installs what is missing, builds Kelmora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
exec build/bin/kelmora "$@"
