#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and
# runs the whole test suite; then builds and runs the whole suite once more under
# AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer, where any finding
# fails the run. The builds are the "test" and "sanitize" presets of CMakePresets.json, so an
# IDE that uses the presets builds with the same flags.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each phase's wall time, printed as it ends and once more at the end.
phases=()
phase() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    phases+=("$(printf '%-22s %4d s' "$name" $((SECONDS - start)))")
    echo "== $name took $((SECONDS - start)) s"
}

phase packages tools/install-deps.sh
phase formatting tools/check-format.sh

# Window tests run on Qt's headless platform; nothing here touches the real user's files.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

for preset in test sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    phase "$preset build" cmake --build --preset "$preset" --parallel "$(nproc)"
    phase "$preset tests" ctest --preset "$preset" --parallel "$(nproc)"
done

printf '%s\n' "${phases[@]}"
echo "all phases: $SECONDS s"
