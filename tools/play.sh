#!/usr/bin/env bash
# Installs what is missing, builds Orbolith and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$(nproc)" --target orbolith
exec build/app/orbolith "$@"
