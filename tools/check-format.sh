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

# One clang-format for all the files: starting it once a file took most of the check's time.
status=0
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) || status=$?
mapfile -t differing < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: (error|warning): code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if ((status != 0 && ${#differing[@]} == 0)); then
    echo "clang-format failed:" >&2
    echo "$report" >&2
    exit 1
fi

if ((${#differing[@]} > 0)); then
    echo "These files differ from .clang-format (tools/check-format.sh --fix reformats them):" >&2
    printf '  %s\n' "${differing[@]}" >&2
    exit 1
fi
echo "All ${#files[@]} C++ sources follow .clang-format."
