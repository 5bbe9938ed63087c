# shellcheck shell=bash
# What the shell tests that play the built game under an X server share: a work folder removed at
# the exit, with the game ended if it still runs; failing with the game's output; a private home
# for the game; waiting; finding the game's windows with xdotool; the game window's layout.
#
# Source it after `set -euo pipefail`, then call `make_work_folder NAME`. Settings read when used:
#   game_kill_signal   the signal that ends a game still running at the exit (TERM unless set)
#   failure_screen     a file that `fail` saves the screen to while the game runs (none unless set)
#   wait_for_interval  seconds between the tries of `wait_for` (0.05 unless set)
#   background_pids    more processes to end at the exit (an array, empty at the start)
# It sets: work, game_pid (the running game, or empty), and after `use_private_home`, store;
# after `launch_game`, window; after `read_window_geometry`, X Y WIDTH HEIGHT and menu_height.

# Where the game window's controls lie, in pixels from the top left of the area below the menu bar
# (forms/GameWindowDesign.cpp), and its title: the version, and the player's name once one is logged
# in.
readonly CellOrigin=10 CellPitch=28 PlayClientHeight=240
readonly MainTitle='^Orbolith [0-9.]+( \(.*\))?$'

game_pid=""
background_pids=()

cleanup() {
    if [[ -n $game_pid ]]; then kill "-${game_kill_signal:-TERM}" "$game_pid" 2>/dev/null || true; fi
    local pid
    for pid in "${background_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}

# A work folder of this run, orbolith-NAME.XXXXXX under TMPDIR, removed at the exit.
make_work_folder() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-$1.XXXXXX")
    trap cleanup EXIT
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n ${failure_screen:-} && -n $game_pid ]] && import -silent -window root "$failure_screen"; then
        echo "The screen at the failure: $failure_screen" >&2
    fi
    if [[ -s $work/game.log ]]; then
        echo "The game's output:" >&2
        cat "$work/game.log" >&2
    fi
    exit 1
}
step() { echo "-- $*"; }

# The test keeps to its own settings file; where the machine-wide one's folder exists, the game
# would use that instead, and the test is skipped (exit 77). $2 says what the game would keep there.
skip_where_shared_store_exists() {
    local -r folder=$(dirname "$1")
    if [[ -e $folder ]]; then
        echo "SKIP: $folder exists here, and the game would keep its $2 there"
        exit 77
    fi
}

# A home of the game's own in the work folder, empty, on the X server (no scaling asked for by the
# environment) and with no sound server to talk to. Sets store, the settings file there.
use_private_home() {
    local -r home=$work/home
    mkdir -p "$home"
    mkdir -m 700 "$work/runtime"
    export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config
    export XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state
    export XDG_RUNTIME_DIR=$work/runtime
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
    export PULSE_SERVER=unix:$work/no-sound-server
    store=$XDG_DATA_HOME/orbolith/registry.db
}

# Runs a command again and again until it succeeds, for at most $1 seconds.
wait_for() {
    local -r timeout=$1
    shift
    local -r end=$((SECONDS + timeout))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep "${wait_for_interval:-0.05}"
    done
}

# The first visible window of the game whose title matches the pattern, if any.
game_window() {
    xdotool search --all --onlyvisible --pid "$game_pid" --name "$1" 2>/dev/null | head -n 1
}
window_shown() { [[ -n $(game_window "$1") ]]; }
window_gone() { [[ -z $(game_window "$1") ]]; }

# The game's window is up, or the game has ended without one.
window_shown_or_game_ended() { window_shown "$MainTitle" || game_ended; }
# The X server answers a new client.
display_answers() { xdpyinfo >/dev/null 2>&1; }

# Starts the game by the command given, its output in the work folder, and waits for its window.
# An X server under load now and then refuses one connection while it still answers the next; a
# game that found the display unreachable while the server answers is started once more, and the
# refusal is told. A display that stays unreachable fails the test with the game's words.
launch_game() {
    local try
    for try in 1 2; do
        "$@" >"$work/game.log" 2>&1 &
        game_pid=$!
        wait_for 30 window_shown_or_game_ended || fail "no game window within 30 s"
        if window_shown "$MainTitle"; then
            window=$(game_window "$MainTitle")
            return 0
        fi
        collect_game
        if ((try == 1)) && grep -q 'unreachable' "$work/game.log" && display_answers; then
            echo "note: the X server refused the game's first connection and answers now:" \
                "$(cat "$work/game.log")"
            continue
        fi
        break
    done
    display_answers || echo "The X server on DISPLAY $DISPLAY no longer answers." >&2
    fail "the game ended without a window (status $status)"
}
read_window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu_height=$((HEIGHT - PlayClientHeight))
}
# Clicks a cell of the board, column $1 and row $2, with the mouse button $3 (the left one unless
# given).
click_cell() {
    xdotool mousemove --window "$window" $((CellOrigin + CellPitch * $1 + CellPitch / 2)) \
        $((menu_height + CellOrigin + CellPitch * $2 + CellPitch / 2)) click "${3:-1}"
}

# The game's process has ended (it may wait as a zombie until the shell collects it).
game_ended() {
    local state
    state=$(ps -o stat= -p "$game_pid" 2>/dev/null || true)
    [[ -z $state || $state == Z* ]]
}
# Collects the ended game: sets status to its exit status.
# shellcheck disable=SC2034 # status is the sourcing script's to read
collect_game() {
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}

stored() { sqlite3 -readonly "$store" "SELECT value FROM settings WHERE name = '$1'"; }
