#!/usr/bin/env bash
# Start-up work of the game against the bare Qt window, in instructions: the one figure that does
# not drift on a shared, noisy machine (callgrind counts the same total run after run).
#
# Each program runs under `valgrind --tool=callgrind` on Qt's offscreen platform, with throw-away
# HOME and XDG folders. The count ends at the first shown frame: callgrind dumps its counters when
# the first repaint-and-flush of a window returns, and that first dump is the figure.
#
# Usage:
#   count-instructions.sh [-d DATA_DIR] [-g GAME] [-l LOCALE] [BUILD_DIR]
# Options:
#   -g GAME      the game program to count in place of BUILD_DIR's, e.g. an installed game
#   -d DATA_DIR  copied into the game's XDG_DATA_HOME before its run, e.g. a folder holding
#                orbolith/registry.db, to count a start with a full store or a restored track
#   -l LOCALE    the game's locale (LC_ALL), e.g. de_DE.UTF-8 to count a start in German; the
#                game runs in the C locale, in English, unless given
set -euo pipefail
export LC_ALL=C

data_dir=
game=
locale=
while getopts ':d:g:l:h' opt; do
    case $opt in
    d) data_dir=$OPTARG ;;
    g) game=$OPTARG ;;
    l) locale=$OPTARG ;;
    *)
        sed -n '/^# Usage:/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
build_dir=${1:-build}

die() {
    echo "count-instructions: $*" >&2
    exit 1
}

command -v valgrind >/dev/null || die "valgrind is not installed"
game=${game:-$build_dir/app/orbolith}
bare="$build_dir/bench/startup/orbolith-bench-bare-window"
[[ -x $game && -x $bare ]] || die "build the game and the bare window first (ORBOLITH_BENCH=ON)"
[[ -z $data_dir || -d $data_dir ]] || die "no such folder: $data_dir"

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-count.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT

# Prints the instructions from exec to the end of the first shown frame.
count() {
    local program=$1 name=$2 seed=${3:-} home="$work_dir/$2"
    mkdir -p "$home/runtime" "$home/.local/share"
    chmod 700 "$home/runtime"
    if [[ -n $seed ]]; then
        cp -a "$seed/." "$home/.local/share/"
    fi
    (
        export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
        export QT_QPA_PLATFORM=offscreen
        if [[ -n $locale && $name == game ]]; then
            export LC_ALL="$locale" LANGUAGE=
        fi
        unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
        exec valgrind --tool=callgrind --dump-after='QWidgetRepaintManager::paintAndFlush*' \
            --callgrind-out-file="$work_dir/$name.out" "$program" >"$work_dir/$name.log" 2>&1
    ) &
    local pid=$! first="$work_dir/$name.out.1" tries
    # The first dump is complete once its totals line is written; the program is then stopped.
    for ((tries = 0; tries < 1200; ++tries)); do
        grep -q '^totals: ' "$first" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -INT "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -q '^totals: ' "$first" 2>/dev/null ||
        die "$name never showed a frame; its log ends: $(tail -n 3 "$work_dir/$name.log")"
    sed -n 's/^totals: //p' "$first"
}

game_count=$(count "$game" game "$data_dir")
bare_count=$(count "$bare" bare)
awk -v g="$game_count" -v b="$bare_count" 'BEGIN {
    printf "Instructions from exec to the first shown frame (callgrind, offscreen platform)\n"
    printf "%-14s %14d\n", "Orbolith", g
    printf "%-14s %14d\n", "bare window", b
    printf "%-14s %14.3f   goal: at most 1.15\n", "ratio", g / b
}'
