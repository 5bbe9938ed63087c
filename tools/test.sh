#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and
# runs the whole test suite. The build is the "test" preset of CMakePresets.json, so an IDE that
# uses the preset builds with the same flags.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
tools/check-format.sh
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$(nproc)"

# Window tests run on Qt's headless platform; nothing here touches the real user's files.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ctest --preset test --parallel "$(nproc)"
