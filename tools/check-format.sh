#!/usr/bin/env bash
# Checks that every tracked C++ source follows .clang-format; lists the files that differ.
# Usage: tools/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi

if [[ ${1:-} == --fix ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi

differing=()
for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        differing+=("$file")
    fi
done

if ((${#differing[@]} > 0)); then
    echo "These files differ from .clang-format (tools/check-format.sh --fix reformats them):" >&2
    printf '  %s\n' "${differing[@]}" >&2
    exit 1
fi
echo "All ${#files[@]} C++ sources follow .clang-format."
