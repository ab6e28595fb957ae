#!/usr/bin/env bash
# Builds the game and plays it. Extra arguments go to the game (for example --server URL).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target mageborn
exec ./build/mageborn "$@"
