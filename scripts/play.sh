#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Without a display it says so
# and plays a short tour offscreen, writing screenshots into ./kamion-tour/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/kamion "$@"
