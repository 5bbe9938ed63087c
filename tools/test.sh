#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and
# runs the whole test suite; then builds and runs the whole suite once more under
# AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer, where any finding
# fails the run. The builds are the "test" and "sanitize" presets of CMakePresets.json, so an
# IDE that uses the presets builds with the same flags.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
tools/check-format.sh

# Window tests run on Qt's headless platform; nothing here touches the real user's files.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

for preset in test sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)"
    ctest --preset "$preset" --parallel "$(nproc)"
done
