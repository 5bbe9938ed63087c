#!/usr/bin/env bash
# Where the built game's windows open, under a window manager that decorates them, run after run
# (ctest runs it through with-window-manager.sh under xvfb-run):
#   window-places.sh <game program> <machine-wide settings file of the build>
# The stored "Left"/"Top" of a window are its frame's top-left corner: closing and starting the
# game again and again leaves the frame where it was, to the pixel; a stored place off the screen
# (or no number at all) opens the window on the screen; the high-score window keeps its place too.
set -euo pipefail

game=$(realpath "$1")
shared_store=$2

# shellcheck source=SCRIPTDIR/../support/game-under-x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/game-under-x.sh"
make_work_folder places

skip_where_shared_store_exists "$shared_store" places
use_private_home

readonly HighsTitle='^Orbolith - High Scores$'
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }

# The top-left corner of the window's frame, "x y": the client area's corner on the screen less
# the frame's left and top extents that the window manager announces.
frame_corner() {
    local -r window=$1
    local x y left top
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')
    IFS=', ' read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "$((x - left)) $((y - top))"
}

# Sets a stored value as SQL gives it: 120, -3000, 'text'.
store_value() { sqlite3 "$store" "UPDATE settings SET value = $2 WHERE name = '$1'"; }
stored_corner() { echo "$(stored "${1}Left") $(stored "${1}Top")"; }

start_game() {
    launch_game "$game"
    wait_for 10 framed "$window" || fail "the window manager gave the game window no frame"
}

# Brings a window to the front. On a loaded machine an activation can go unanswered, and
# xdotool's --sync would then wait for ever: each try is bounded, and the test fails instead.
activate() {
    local -r window=$1
    for _ in 1 2 3 4 5; do
        timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null && return 0
        sleep 0.5
    done
    fail "the window manager did not bring window $window to the front"
}

# Closes the game as the title bar's close button does (Alt+F4 to the window manager).
close_game() {
    local try
    for try in 1 2 3; do
        activate "$window"
        xdotool key alt+F4
        wait_for 15 game_ended && break
        ((try < 3)) || fail "the game did not end after Alt+F4"
    done
    collect_game
    ((status == 0)) || fail "the game ended with status $status"
}

# The frame lies wholly on the screen.
on_screen() {
    local x y
    read -r x y <<<"$1"
    local -r width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    ((x >= 0 && y >= 0 && x + width <= screen_width && y + 20 <= screen_height))
}

step "1. A first start: the window manager places the window, the close stores its frame's corner"
start_game
first=$(frame_corner "$window")
close_game
[[ $(stored_corner Main) == "$first" ]] ||
    fail "the stored place $(stored_corner Main) is not the frame's corner $first"
echo "   placed at $first"

step "2. Five more starts and closes: the frame stays where it was"
for round in 1 2 3 4 5; do
    start_game
    now=$(frame_corner "$window")
    close_game
    [[ $now == "$first" ]] || fail "start $round opened the frame at $now, not at $first"
    [[ $(stored_corner Main) == "$first" ]] ||
        fail "close $round stored $(stored_corner Main), not $first"
done

step "3. A stored place opens the frame's corner there"
store_value MainLeft 200
store_value MainTop 150
start_game
now=$(frame_corner "$window")
close_game
[[ $now == "200 150" ]] || fail "the frame opened at $now, not at the stored 200 150"

step "4. Stored places off every screen, or not numbers, open the window on the screen"
# left | top, as SQL values
for place in "5000|-3000" "-3000|200" "200|$((screen_height - 5))" "-1|-1" "'far'|100" \
    "99999999999|5"; do
    IFS='|' read -r left top <<<"$place"
    store_value MainLeft "$left"
    store_value MainTop "$top"
    before=$(stored_corner Main)
    start_game
    now=$(frame_corner "$window")
    on_screen "$now" || fail "stored $left,$top: the frame opened at $now, off the screen"
    [[ $(stored_corner Main) == "$before" ]] || fail "stored $left,$top was changed at the start"
    close_game
    [[ $(stored_corner Main) == "$now" ]] ||
        fail "stored $left,$top: the close stored $(stored_corner Main), not the frame's $now"
done

# Opens the high-score window from the Game menu, returns its frame's corner.
open_high_scores() {
    activate "$window"
    xdotool key alt+g
    sleep 0.3
    # The item's own letter: "View &High Scores".
    xdotool key h
    wait_for 15 window_shown "$HighsTitle" || fail "the high-score window did not open"
    highs_window=$(game_window "$HighsTitle")
    wait_for 10 framed "$highs_window" || fail "the high-score window has no frame"
}
close_high_scores() {
    activate "$highs_window"
    xdotool key Escape
    wait_for 15 window_gone "$HighsTitle" || fail "the high-score window did not close"
}

step "5. The high-score window: opened and closed three times a run, in two runs, it stays put"
start_game
open_high_scores
highs_first=$(frame_corner "$highs_window")
close_high_scores
[[ $(stored_corner Highs) == "$highs_first" ]] ||
    fail "the high-score window's stored place $(stored_corner Highs) is not its frame's $highs_first"
for run in 1 2; do
    for showing in 1 2 3; do
        if ((run > 1 || showing > 1)); then
            open_high_scores
            now=$(frame_corner "$highs_window")
            close_high_scores
            [[ $now == "$highs_first" ]] ||
                fail "run $run, showing $showing: the high-score window opened at $now, not at $highs_first"
        fi
    done
    close_game
    ((run == 2)) || start_game
done
[[ $(stored_corner Highs) == "$highs_first" ]] || fail "the high-score window's place crept"

step "6. The high-score window at a stored place"
store_value HighsLeft 400
store_value HighsTop 300
start_game
open_high_scores
now=$(frame_corner "$highs_window")
close_high_scores
close_game
[[ $now == "400 300" ]] || fail "the high-score window opened at $now, not at 400 300"
echo "PASS"
