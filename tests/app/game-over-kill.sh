#!/usr/bin/env bash
# The built game ended while "There are no legal moves remaining." is up, run under an X server of
# its own (ctest runs it under xvfb-run):
#   game-over-kill.sh <game program> <machine-wide settings file of the build>
# The game is kept the moment it ends: in the top ten, as the profile's best, in the history, and
# its saved game removed, before the message shows. Ended there by SIGTERM (a logout, which
# closes the game as Exit does, as SIGHUP does: status 0, the window's place stored) or by SIGKILL
# (a crash), it loses nothing, and the next start begins a new game. A piece turned before SIGTERM
# is kept. And a window toolkit that fails for another reason than the display says so itself.
set -euo pipefail

game=$(realpath "$1")
shared_store=$2

# A game still running at the exit is killed outright.
game_kill_signal=KILL
# shellcheck source=SCRIPTDIR/../support/game-under-x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/game-under-x.sh"
make_work_folder kill

: "${DISPLAY:?game-over-kill.sh needs an X display}"
skip_where_shared_store_exists "$shared_store" scores
use_private_home

readonly GameOverTitle='^Game over$'
# Stones everywhere but the top-left 2 x 2 cells, and the square piece in hand: placed there, it
# leaves the next piece no room, and the game is over at 100 + 2 points, level 2, 4 pieces left.
readonly LastMove="orbolith-game 1
level 2
score 100
pieces 5
piece 1 0
board
..######
..######
########
########
########
########
########
########
"

store_text() {
    sqlite3 "$store" "DELETE FROM settings WHERE name IN ('$1', 'SavedGameTime0');
        INSERT INTO settings (key, name, value)
        VALUES ('SOFTWARE\\Varnholt\\Orbolith', '$1', CAST(x'$(printf %s "$2" | xxd -p | tr -d '\n')' AS TEXT))"
}
finished_games() { sqlite3 -readonly "$store" "SELECT count(*) FROM games"; }
game_saved() { [[ -n $(stored SavedGame0) ]]; }

start_game() {
    launch_game "$game"
    read_window_geometry
}
# Ends the game with a signal; sets status.
end_game() {
    kill "-$1" "$game_pid"
    wait_for 20 game_ended || fail "the game did not end within 20 s of SIG$1"
    collect_game
}

step "0. A first start makes the settings file; SIGHUP closes the game as Exit closes it"
start_game
end_game HUP
((status == 0)) || fail "SIGHUP: the game ended with status $status, not 0"
[[ -n $(stored MainLeft) && -n $(stored MainTop) ]] || fail "SIGHUP: the window's place was not stored"

games=0
for signal in TERM KILL; do
    step "1. The last move of a game, SIG$signal while the game-over message is up"
    store_text SavedGame0 "$LastMove"
    start_game
    for cell in "0 0" "1 0" "0 1" "1 1"; do
        # shellcheck disable=SC2086
        click_cell $cell
        wait_for 3 window_shown "$GameOverTitle" && break
    done
    window_shown "$GameOverTitle" || fail "SIG$signal: no game-over message after the last move"
    end_game "$signal"
    if [[ $signal == TERM ]]; then
        ((status == 0)) || fail "SIGTERM: the game ended with status $status, not 0"
    else
        ((status == 128 + 9)) || fail "SIGKILL: the game ended with status $status"
    fi
    games=$((games + 1))
    [[ $(stored SavedGame0) == "" ]] || fail "SIG$signal: the finished game is still saved to go on"
    [[ $(stored Code0) == 0000102x0002x0004x* ]] || fail "SIG$signal: not the profile's best: $(stored Code0)"
    [[ $(stored TopScore0) == 102/* ]] || fail "SIG$signal: not in the top ten: $(stored TopScore0)"
    (($(finished_games) == games)) || fail "SIG$signal: $(finished_games) games in the history, not $games"

    step "2. The next start begins a new game; a piece turned then is kept by SIGTERM"
    start_game
    for cell in "3 3" "4 4" "3 4" "4 3"; do
        # shellcheck disable=SC2086
        click_cell $cell
        wait_for 3 game_saved && break
    done
    placed=$(stored SavedGame0)
    [[ $placed == $'orbolith-game 2\nlevel 1\nscore 1\n'* ]] ||
        fail "after SIG$signal: the next start did not begin a new game: \"$placed\""
    click_cell 0 7 3 # the right button turns the piece a quarter clockwise
    sleep 0.3
    end_game TERM
    ((status == 0)) || fail "SIGTERM in play: the game ended with status $status, not 0"
    [[ -n $(stored MainLeft) && -n $(stored MainTop) ]] ||
        fail "SIGTERM in play: the window's place was not stored"
    turned=$(stored SavedGame0)
    [[ ${placed%%$'\npiece '*} == "${turned%%$'\npiece '*}" && $turned == *$'\npiece '[0-6]$' 1\n'* ]] ||
        fail "SIGTERM in play: the turned piece was not kept: \"$turned\" after \"$placed\""
    (($(finished_games) == games)) || fail "after SIG$signal: the history changed"
done

step "3. A toolkit that fails with the display there says why in its own words"
status=0
timeout 20 "$game" -platform orbolith-no-such-platform >"$work/out" 2>"$work/err" || status=$?
((status == 1)) || fail "an unknown platform: exit status $status, not 1"
grep -q 'orbolith-no-such-platform' "$work/err" || fail "the toolkit's reason is missing: $(cat "$work/err")"
! grep -q 'unreachable' "$work/err" || fail "a reachable display called unreachable: $(cat "$work/err")"
echo "PASS"
