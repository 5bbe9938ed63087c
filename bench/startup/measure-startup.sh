#!/usr/bin/env bash
# Start-up and footprint benchmark of the game window against a bare Qt window of the same shape.
#
# Every program is started RUNS times under a private Xvfb display, each run a fresh process.
# Each program has a throw-away HOME and XDG directories of its own, kept across its runs as a
# player's would be, so no run reads or writes the user's real files. For each run it records:
#   map    the wall time from just before exec until the window is mapped (viewable),
#   hwm    the peak resident memory (VmHWM in /proc/PID/status) read after the idle period,
#   idle   the CPU time (utime + stime in /proc/PID/stat) used during IDLE seconds after mapping,
#   wakes  the context switches of all its threads in the same idle period.
# Before the idle period the window is given the keyboard focus, as a desktop would give a new
# window, and half a second to settle (first paint, focus-in); that is start-up, not idling.
# and prints the medians side by side, with the ratio of each program to the last one (by
# default: the game to the bare window). The goals are reported, not enforced: a ratio of at most
# 1.2 for time and 1.1 for memory, and no CPU used while the window waits for input.
#
# Window detection: a timestamp is taken in the child right before exec; the parent then polls
# `xdotool search --onlyvisible --name ^TITLE$` with a 2 ms pause between queries. A query spends
# most of its time starting up, so it sees the window tree near its end: the window was mapped
# between the end of the last query that missed it and the end of the first that found it, and
# the midpoint of the two is taken, good to half a poll cycle. The cycle (about 10-25 ms, the
# start-up of xdotool on a busy machine) is measured and printed.
#
# Given a build directory it also reports the instructions to the first shown frame of both
# programs (count-instructions.sh), the figure that does not drift from run to run.
#
# Usage:
#   measure-startup.sh [options] [BUILD_DIR]      the game and the bare window of BUILD_DIR
#   measure-startup.sh [options] -p PROGRAM -T TITLE [-p PROGRAM -T TITLE ...]
# Options:
#   -n RUNS     measured runs per program (default 7)
#   -w WARMUP   unmeasured runs per program first, to warm the file cache (default 1)
#   -i IDLE     seconds of idling measured after the window is mapped (default 5)
#   -t TIMEOUT  seconds to wait for a window before giving up on that run (default 15)
#   -g GAME     the game program to measure in place of BUILD_DIR's, e.g. the installed game
#               (/usr/games/orbolith), against BUILD_DIR's bare window
#   -d DATA_DIR copied into the first program's XDG_DATA_HOME before each of its runs, e.g. a
#               folder holding orbolith/registry.db with "Sound" set, to start with a track
#   -v          print every run, not only the summary
set -euo pipefail
export LC_ALL=C # EPOCHREALTIME must use a dot

readonly GoalRatio=1.2       # time to window
readonly MemoryGoalRatio=1.1 # peak memory
readonly PollPauseSeconds=0.002 # between two xdotool queries
readonly SettleSeconds=0.5      # between mapping and focus, and the idle period

runs=7
warmup=1
idle_seconds=5
timeout_seconds=15
verbose=0
game_program=
programs=()
titles=()

usage() {
    sed -n '/^# Usage:/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}

die() {
    echo "measure-startup: $*" >&2
    exit 1
}

is_count() {
    [[ $1 =~ ^[0-9]+$ ]]
}

is_positive() {
    [[ $1 =~ ^0*[1-9][0-9]*$ ]]
}

parse_options() {
    local opt
    while getopts ':n:w:i:t:p:T:d:g:vh' opt; do
        case $opt in
        n) runs=$OPTARG ;;
        w) warmup=$OPTARG ;;
        i) idle_seconds=$OPTARG ;;
        t) timeout_seconds=$OPTARG ;;
        p) programs+=("$OPTARG") ;;
        g) game_program=$OPTARG ;;
        T)
            ((${#programs[@]} == ${#titles[@]} + 1)) || die "-T must follow its -p"
            titles+=("$OPTARG")
            ;;
        d) data_dir=$OPTARG ;;
        v) verbose=1 ;;
        *) usage ;;
        esac
    done
    shift $((OPTIND - 1))
    is_positive "$runs" || die "RUNS must be a positive whole number"
    is_count "$warmup" || die "WARMUP must be a whole number"
    is_positive "$idle_seconds" || die "IDLE must be a positive whole number of seconds"
    is_positive "$timeout_seconds" || die "TIMEOUT must be a positive whole number of seconds"
    runs=$((10#$runs)) warmup=$((10#$warmup)) idle_seconds=$((10#$idle_seconds))
    timeout_seconds=$((10#$timeout_seconds))
    ((${#programs[@]} == ${#titles[@]})) || die "every -p needs a -T with its window title"
    if ((${#programs[@]} == 0)); then
        default_programs "${1:-build-bench}"
    elif (($# > 0)); then
        die "give either a build directory or -p/-T pairs, not both"
    fi
    local program
    for program in "${programs[@]}"; do
        [[ -x $program ]] || die "not an executable: $program (build it first)"
    done
}

# The game's title carries the project version, so it is read from the build's cache.
default_programs() {
    local build_dir=$1 version
    [[ -d $build_dir ]] || die "no build directory: $build_dir"
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt" 2>/dev/null)
    [[ -n $version ]] || die "cannot read the project version from $build_dir/CMakeCache.txt"
    programs=("${game_program:-$build_dir/app/orbolith}"
        "$build_dir/bench/startup/orbolith-bench-bare-window")
    count_build_dir=$build_dir
    # The game's caption names the logged-in profile: "Orbolith 2.06 (User 1)".
    titles=("Orbolith $version" "Bare window")
    patterns=("^Orbolith ${version//./\\.} \\(.*\\)\$" "^Bare window\$")
}

# ---------------------------------------------------------------------------------------------
# Clean-up: whatever is still running when the script ends, however it ends, is stopped.

work_dir=
count_build_dir=
data_dir=
patterns=()
xvfb_pid=
app_pid=

# The line of /proc/PID/stat in the variable named by $2; fails once the process is gone. (A
# failing $(<file) would end the whole script, a failing read does not.)
read_stat() {
    { read -r "$2" <"/proc/$1/stat"; } 2>/dev/null
}

# Whether the process runs; an ended child that the shell has not reaped yet does not.
alive() {
    local stat
    read_stat "$1" stat || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

stop_process() {
    local pid=$1 tries
    [[ -n $pid ]] && alive "$pid" || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((tries = 0; tries < 50; ++tries)); do
        alive "$pid" || break
        pause 0.02
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Runs on every exit; nothing in it may end the script before Xvfb is stopped.
clean_up() {
    set +e
    stop_process "$app_pid"
    stop_process "$xvfb_pid"
    [[ -n $work_dir ]] && rm -rf "$work_dir"
}

# ---------------------------------------------------------------------------------------------
# The display

# Stores the wall clock in microseconds in the variable named by $1.
now_us() {
    local t=$EPOCHREALTIME
    printf -v "$1" '%d' "$((10#${t/./}))"
}

# A pause without starting a process: a read that times out on a pipe nobody writes to.
pause() {
    read -r -t "$1" -u "$pause_fd" _ || true
}

# Starts Xvfb on the first free display it finds, behind a fresh MIT cookie.
start_xvfb() {
    local cookie display_file display='' tries
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$work_dir/server.auth"
    : >"$work_dir/client.auth"
    xauth -q -f "$work_dir/server.auth" add :0 . "$cookie"
    display_file="$work_dir/display"
    : >"$display_file"
    Xvfb -displayfd 3 -auth "$work_dir/server.auth" -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$display_file" >"$work_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((tries = 0; tries < 500; ++tries)); do
        display=$(<"$display_file")
        [[ -n $display ]] && break
        alive "$xvfb_pid" || die "Xvfb did not start: $(<"$work_dir/xvfb.log")"
        pause 0.01
    done
    [[ -n $display ]] || die "Xvfb did not report its display"
    export DISPLAY=":${display//[^0-9]/}"
    export XAUTHORITY="$work_dir/client.auth"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
}

# xdotool takes a POSIX extended regular expression; the title is matched literally and whole.
title_pattern() {
    # shellcheck disable=SC2001,SC2016 # a literal sed bracket expression, no expansion meant
    printf '^%s$' "$(sed 's/[][\\.*^$(){}?+|]/\\&/g' <<<"$1")"
}

# ---------------------------------------------------------------------------------------------
# One run

clock_ticks=$(getconf CLK_TCK)

# utime + stime of the whole process in ms; the fields after the command name, which may hold
# spaces, start with the state (field 3), so utime and stime are the 12th and 13th of them.
cpu_ms() {
    local stat rest fields
    read_stat "$1" stat || return 1
    rest=${stat##*) }
    read -r -a fields <<<"$rest"
    echo $(((fields[11] + fields[12]) * 1000 / clock_ticks))
}

# Voluntary and involuntary context switches summed over all threads.
context_switches() {
    local total=0 status key value
    for status in /proc/"$1"/task/*/status; do
        while read -r key value; do
            case $key in
            voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) total=$((total + value)) ;;
            esac
        done 2>/dev/null <"$status" || true # a thread may end meanwhile
    done
    echo "$total"
}

peak_kib() {
    local key value _unit
    while read -r key value _unit; do
        if [[ $key == VmHWM: ]]; then
            echo "$value"
            return
        fi
    done <"/proc/$1/status"
}

fail_run() {
    echo "  ${1}; its last output:" >&2
    tail -n 5 "$work_dir/program.log" | sed 's/^/    /' >&2
    stop_process "$app_pid"
    app_pid=
}

# Sets run_map_us, run_hwm_kib, run_idle_ms, run_wakes, run_cycle_us; returns 1 when the window
# never appeared.
measure_run() {
    local program=$1 pattern=$2 home=$3
    local start_file="$work_dir/start" start_us found_us=0 before_us first_us after_us polls=0
    local missed_us=0 deadline_us cpu_before wakes_before window

    rm -f "$start_file"
    : >"$work_dir/program.log"
    (
        export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        export XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
        export XDG_RUNTIME_DIR="$home/runtime"
        printf '%s' "$EPOCHREALTIME" >"$start_file"
        exec "$program" >>"$work_dir/program.log" 2>&1
    ) &
    app_pid=$!

    now_us first_us
    deadline_us=$((first_us + timeout_seconds * 1000000))
    while ((found_us == 0)); do
        now_us before_us
        polls=$((polls + 1))
        if window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); then
            now_us found_us
            break
        fi
        now_us after_us
        missed_us=$after_us
        if ! alive "$app_pid"; then
            fail_run "the program ended before its window appeared"
            return 1
        fi
        if ((after_us > deadline_us)); then
            fail_run "no window within ${timeout_seconds} s"
            return 1
        fi
        pause "$PollPauseSeconds"
    done
    start_us=$(<"$start_file")
    start_us=$((10#${start_us/./}))
    if ((missed_us > 0)); then
        run_map_us=$(((missed_us + found_us) / 2 - start_us))
    else
        run_map_us=$((found_us - start_us))
    fi
    # One poll cycle: a query and the pause after it; the last query alone when it was the first.
    if ((polls > 1)); then
        run_cycle_us=$(((before_us - first_us) / (polls - 1)))
    else
        run_cycle_us=$((found_us - before_us))
    fi

    xdotool windowfocus --sync "${window%%$'\n'*}" >/dev/null 2>&1 || true
    pause "$SettleSeconds"
    cpu_before=$(cpu_ms "$app_pid")
    wakes_before=$(context_switches "$app_pid")
    pause "$idle_seconds"
    if ! alive "$app_pid"; then
        fail_run "the program ended while idling"
        return 1
    fi
    run_idle_ms=$(($(cpu_ms "$app_pid") - cpu_before))
    run_wakes=$(($(context_switches "$app_pid") - wakes_before))
    run_hwm_kib=$(peak_kib "$app_pid")

    stop_process "$app_pid"
    app_pid=
}

# ---------------------------------------------------------------------------------------------
# Statistics and the report

median() {
    if (($# == 0)); then
        echo -
        return
    fi
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
        END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
              else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Per program: the lists of the measured values, as space-separated strings.
declare -a map_list hwm_list idle_list wakes_list cycle_list failures

record_run() {
    local index=$1
    map_list[index]+=" $run_map_us"
    hwm_list[index]+=" $run_hwm_kib"
    idle_list[index]+=" $run_idle_ms"
    wakes_list[index]+=" $run_wakes"
    cycle_list[index]+=" $run_cycle_us"
}

# Runs are interleaved (every program once, then every program again) so a drift in the machine's
# load spreads over all programs alike.
run_all() {
    local round index total=$((warmup + runs)) home pattern
    for index in "${!programs[@]}"; do
        mkdir -p "$work_dir/home$index/runtime"
        chmod 700 "$work_dir/home$index/runtime"
        failures[index]=0
    done
    for ((round = 1; round <= total; ++round)); do
        for index in "${!programs[@]}"; do
            home="$work_dir/home$index"
            pattern=${patterns[index]:-$(title_pattern "${titles[index]}")}
            # The first program starts every run from the given data (a store choosing a track,
            # say), whatever the run before it wrote.
            if ((index == 0)) && [[ -n $data_dir ]]; then
                mkdir -p "$home/.local/share"
                cp -a "$data_dir/." "$home/.local/share/"
            fi
            if ! measure_run "${programs[index]}" "$pattern" "$home"; then
                if ((round > warmup)); then
                    failures[index]=$((failures[index] + 1))
                fi
                continue
            fi
            if ((verbose)); then
                printf '%-8s %-28s map %7.1f ms  hwm %7d KiB  idle %4d ms  wakes %4d  poll %5.1f ms\n' \
                    "$( ((round > warmup)) && echo "run $((round - warmup))" || echo warm-up)" \
                    "${titles[index]}" "$(awk "BEGIN { print $run_map_us / 1000 }")" \
                    "$run_hwm_kib" "$run_idle_ms" "$run_wakes" \
                    "$(awk "BEGIN { print $run_cycle_us / 1000 }")" >&2
            fi
            if ((round > warmup)); then
                record_run "$index"
            fi
        done
    done
}

# shellcheck disable=SC2086 # the lists are meant to split into their values
report() {
    local index last=$((${#programs[@]} - 1)) map hwm idle wakes cycle
    local -a map_median hwm_median idle_median
    echo
    echo "Start-up and footprint, median of $runs runs (after $warmup warm-up), idle ${idle_seconds} s"
    echo "map: exec to window viewable, by xdotool polling, good to half a poll cycle"
    printf '%-24s %10s %12s %10s %11s %8s %6s\n' program "map (ms)" "VmHWM (MiB)" "idle CPU" \
        "idle wakes" "poll ms" failed
    for index in "${!programs[@]}"; do
        map=$(median ${map_list[index]:-})
        hwm=$(median ${hwm_list[index]:-})
        idle=$(median ${idle_list[index]:-})
        wakes=$(median ${wakes_list[index]:-})
        cycle=$(median ${cycle_list[index]:-})
        map_median[index]=$map
        hwm_median[index]=$hwm
        idle_median[index]=$idle
        awk -v name="${titles[index]}" -v map="$map" -v hwm="$hwm" -v idle="$idle" \
            -v wakes="$wakes" -v cycle="$cycle" -v failed="${failures[index]}" 'BEGIN {
                if (map == "-") { printf "%-24s %10s %12s %10s %11s %8s %6d\n", name, "-", "-",
                                  "-", "-", "-", failed; exit }
                printf "%-24s %10.1f %12.1f %7d ms %11s %8.1f %6d\n", name, map / 1000,
                       hwm / 1024, idle, wakes, cycle / 1000, failed }'
    done
    ((last > 0)) || return 0
    echo
    printf '%-24s %10s %12s   goal: time <= %s, memory <= %s, no idle CPU\n' \
        "ratio to ${titles[last]}" time memory "$GoalRatio" "$MemoryGoalRatio"
    for ((index = 0; index < last; ++index)); do
        awk -v name="${titles[index]}" -v m="${map_median[index]}" -v rm="${map_median[last]}" \
            -v h="${hwm_median[index]}" -v rh="${hwm_median[last]}" -v idle="${idle_median[index]}" \
            -v goal="$GoalRatio" -v memgoal="$MemoryGoalRatio" 'BEGIN {
                if (m == "-" || rm == "-") { printf "%-24s %10s %12s   no figures\n", name, "-", "-"; exit }
                t = m / rm; r = h / rh
                verdict = (t <= goal ? "time ok" : "time OVER") ", " \
                          (r <= memgoal ? "memory ok" : "memory OVER") ", " \
                          (idle == 0 ? "idle ok" : "idle CPU USED")
                printf "%-24s %10.2f %12.2f   %s\n", name, t, r, verdict }'
    done
}

main() {
    parse_options "$@"
    local tool
    for tool in Xvfb xauth xdotool od awk; do
        command -v "$tool" >/dev/null || die "$tool is not installed"
    done
    work_dir=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-startup.XXXXXX")
    trap clean_up EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mkfifo "$work_dir/pause"
    exec {pause_fd}<>"$work_dir/pause"
    unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
    start_xvfb
    echo "Xvfb on $DISPLAY; $((warmup + runs)) starts per program, ${idle_seconds} s idle each" >&2
    run_all
    report
    # The noise-free figure: instructions to the first shown frame, counted by callgrind.
    if [[ -n $count_build_dir ]] && command -v valgrind >/dev/null; then
        echo
        "$(dirname "$0")/count-instructions.sh" ${data_dir:+-d "$data_dir"} \
            ${game_program:+-g "$game_program"} "$count_build_dir"
    fi
}

main "$@"
