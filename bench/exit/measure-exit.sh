#!/usr/bin/env bash
# Exit benchmark: the time from the game window's close (Game, Exit) until the process has
# ended, with no music and with the track "09" restored at the start, closed right after the
# window appears (while the synthesizer starts) and after two seconds of music. Runs under an X
# server and a private PulseAudio server with a null sink, both its own:
#   xvfb-run -a -s "-screen 0 1024x768x24" bench/exit/measure-exit.sh [GAME_PROGRAM]
# (default: build/app/orbolith). Prints one line per start: the milliseconds until the window
# was gone, and until the process had ended after that.
set -euo pipefail

game=$(realpath "${1:-build/app/orbolith}")
work=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-exit.XXXXXX")
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'pulseaudio --kill 2>/dev/null || true; rm -rf "$work"' EXIT
pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load="module-null-sink sink_name=cap" \
    --load="module-native-protocol-unix" 2>/dev/null
sleep 1
store=$XDG_DATA_HOME/orbolith/registry.db
readonly MainTitle='^Orbolith [0-9]'

now_ms() { echo $(($(date +%s%N) / 1000000)); }
one_run() {
    local -r label=$1 sound=$2 wait_before_close=$3
    if [[ -f $store ]]; then
        sqlite3 "$store" "UPDATE settings SET value = '$sound' WHERE name = 'Sound'"
    fi
    "$game" >/dev/null 2>&1 &
    local -r pid=$!
    local window=""
    until window=$(xdotool search --onlyvisible --pid "$pid" --name "$MainTitle" 2>/dev/null | head -n 1) &&
        [[ -n $window ]]; do sleep 0.02; done
    sleep "$wait_before_close"
    xdotool windowfocus --sync "$window" key alt+g
    sleep 0.3
    xdotool key x
    local -r closed=$(now_ms)
    while xdotool search --onlyvisible --pid "$pid" --name "$MainTitle" >/dev/null 2>&1; do
        sleep 0.005
    done
    local -r gone=$(now_ms)
    wait "$pid" || true
    local -r ended=$(now_ms)
    echo "$label: window gone after $((gone - closed)) ms, process ended $((ended - gone)) ms later"
}

one_run "first start (creates the store)" 00 1
for round in 1 2 3; do
    one_run "no music, round $round" 00 2
    one_run "track 09, closed at once, round $round" 09 0.05
    one_run "track 09, closed after 2 s, round $round" 09 2
done
