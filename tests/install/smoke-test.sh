#!/usr/bin/env bash
# The game as a new player meets it: installed into a temporary prefix, started from another
# folder with an empty data folder through its launcher entry's Exec line and a login shell's
# PATH, played through the X server (a click on the board, the
# high-score window, the shipped track from the Music menu, Exit), and its settings file read back
# with the sqlite3 shell. Run it under an X server of its own (ctest runs it under xvfb-run):
#   smoke-test.sh <build folder> <machine-wide settings file of the build> <installed-files.txt>
# With a fourth argument, a prefix the game is installed under already (/usr for the Debian
# package), it plays that installation instead of installing one.
set -euo pipefail

build=$(realpath "$1")
shared_store=$2
expected_files=$(realpath "$3")
installed_prefix=${4:-}

# Where the game window's controls lie, in pixels from the top left of the area below the menu
# bar (forms/GameWindowDesign.cpp): the score and pieces-left labels on the status panel.
readonly ClientWidth=360
readonly ScoreLabel="57x30+286+51" PiecesLabel="33x30+310+84"

failure_screen=$build/smoke-test-failure.png
wait_for_interval=0.1
# shellcheck source=SCRIPTDIR/../support/game-under-x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/game-under-x.sh"
make_work_folder smoke

# A picture of part of the game window (WxH+X+Y below the menu bar) as a PPM file, whose bytes
# are its pixels and nothing else: two pictures are the same when their files are.
shoot() {
    local -r area=$1 file=$2
    local w h x y
    IFS='x+' read -r w h x y <<<"$area"
    import -silent -window "$window" -crop "${w}x${h}+${x}+$((y + menu_height))" +repage \
        "ppm:$file"
}
# A picture of an area once two shots in a row agree, so a window still being drawn is not taken.
shoot_steady() {
    local -r area=$1 file=$2
    shoot "$area" "$file.1"
    shoot "$area" "$file"
    cmp -s "$file" "$file.1"
}
area_differs_from() {
    local -r area=$1 before=$2
    shoot_steady "$area" "$work/now.ppm" && ! cmp -s "$before" "$work/now.ppm"
}
colours_in() { identify -format '%k' "$1"; }

focus_main_window() { xdotool windowfocus --sync "$window"; }

# Menus open as windows of their own, without a title: counting the game's visible windows tells
# when one has opened.
visible_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(visible_windows) > $1)); }
# Opens a menu of the game window by its access key (alt+g, alt+m).
open_menu() {
    focus_main_window
    local -r before=$(visible_windows)
    xdotool key "$1"
    wait_for 10 more_windows_than "$before" || fail "the menu of $1 did not open"
}

if [[ -z $installed_prefix ]]; then
    step "1. Install into a temporary prefix"
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" --component game >"$work/install.log"
    if ! diff <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) \
        <(grep -v '^#' "$expected_files" | sort); then
        fail "the installed files (<) differ from $expected_files (>)"
    fi
else
    step "1. Find the installation under $installed_prefix"
    prefix=$installed_prefix
    while read -r file; do
        [[ -e $prefix/$file ]] || fail "$prefix/$file is missing"
    done < <(grep -v '^#' "$expected_files")
fi
[[ -x $prefix/games/orbolith ]] || fail "the installed game is not executable"

# The launcher entry names the game so that it starts under this prefix: by its name under /usr,
# whose games folder is on every player's PATH, by its absolute path anywhere else.
entry=$prefix/share/applications/org.orbolith.Orbolith.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
if [[ $prefix == /usr ]]; then expected_exec=orbolith; else expected_exec=$prefix/games/orbolith; fi
[[ $exec_line == "$expected_exec" ]] ||
    fail "the launcher entry's Exec is \"$exec_line\", not \"$expected_exec\""
# The PATH a player's login shell has (a player's, also when this test runs as root).
if [[ $(id -u) -eq 0 ]]; then
    login_path=$(runuser -u nobody -- env -i HOME=/nonexistent sh -lc 'printf %s "$PATH"')
else
    login_path=$(env -i HOME="$HOME" sh -lc 'printf %s "$PATH"')
fi
[[ -n $login_path ]] || fail "no PATH from a login shell"

step "2. Start the installed game from another folder, with an empty data folder"
mkdir -p "$work/elsewhere"
# A home of its own, with no sound server to talk to: the machine-independent outcome of choosing
# a track is the error box.
use_private_home

# The game uses the machine-wide settings file when its folder can be written. This test never
# touches that folder: where it exists, the game runs in a mount namespace of its own with an
# empty read-only folder laid over it; where that cannot be done, the test is skipped.
shared_folder=$(dirname "$shared_store")
# The entry's Exec value, a plain word or path here (no field codes, nothing to unquote).
game=("$exec_line")
shared_existed=no
if [[ -e $shared_folder ]]; then
    shared_existed=yes
    hide=(unshare --mount --propagation private)
    [[ $(id -u) -eq 0 ]] || hide+=(--map-root-user)
    if ! "${hide[@]}" sh -c 'mount -t tmpfs -o ro tmpfs "$1"' sh "$shared_folder" 2>/dev/null; then
        echo "SKIP: $shared_folder exists here and cannot be hidden from the game"
        exit 77
    fi
    game=("${hide[@]}" sh -c 'mount -t tmpfs -o ro tmpfs "$1" && shift && exec "$@"' sh \
        "$shared_folder" "${game[@]}")
fi

# Records which files of the installed music folder get opened.
inotifywait -m -e open --format '%f' -o "$work/music-opened" "$prefix/share/orbolith/music" \
    2>"$work/watch.log" &
background_pids+=("$!")
wait_for 10 grep -q "Watches established" "$work/watch.log" || fail "inotifywait did not start"

[[ ! -e $XDG_DATA_HOME ]] || fail "the data folder is not empty"
start_from_elsewhere() { cd "$work/elsewhere" && PATH=$login_path exec "${game[@]}"; }
launch_game start_from_elsewhere
# Away from the corner, so the position stored at the close says something.
xdotool windowmove --sync "$window" 37 23
read_window_geometry
((X == 37 && Y == 23)) || fail "the game window is at $X,$Y after a move to 37,23"
((WIDTH == ClientWidth && menu_height > 10 && menu_height < 60)) ||
    fail "the game window is ${WIDTH}x${HEIGHT}, not a $ClientWidth-pixel wide window with a menu bar"
echo "   window $window at $X,$Y, ${WIDTH}x${HEIGHT}, menu bar $menu_height pixels high"

step "3. Click cells of the board until a piece is placed and the score changes"
wait_for 20 shoot_steady "$ScoreLabel" "$work/score-before.ppm" ||
    fail "the score label did not settle"
shoot_steady "$PiecesLabel" "$work/pieces-before.ppm" || fail "the pieces label did not settle"
(($(colours_in "$work/score-before.ppm") > 1)) || fail "no score is shown where the label should be"
placed=""
# On an empty board a piece fits wherever its anchor goes in the middle four cells.
for cell in "3 3" "4 4" "3 4" "4 3"; do
    read -r column row <<<"$cell"
    click_cell "$column" "$row"
    if wait_for 5 area_differs_from "$ScoreLabel" "$work/score-before.ppm"; then
        placed="$column,$row"
        break
    fi
done
[[ -n $placed ]] || fail "no click on the board changed the score label"
area_differs_from "$PiecesLabel" "$work/pieces-before.ppm" ||
    fail "the score changed but the pieces left did not"
echo "   placed a piece at cell $placed"

step "4. Open and close the high-score window (Game, View High Scores)"
open_menu alt+g
# The item's own letter: "View &High Scores".
xdotool key h
wait_for 15 window_shown '^Orbolith - High Scores$' || fail "the high-score window did not open"
xdotool windowfocus --sync "$(game_window '^Orbolith - High Scores$')"
xdotool key Escape
wait_for 15 window_gone '^Orbolith - High Scores$' || fail "the high-score window did not close"

step "5. Choose the shipped track (Music, 09 - Canon)"
open_menu alt+m
# The menu opens on "00 - No music"; the tracks whose files are missing are disabled, and the
# keyboard passes over them.
xdotool key Down Return
if wait_for 10 window_shown '^Orbolith$'; then
    echo "   an error box came, as it does without a sound output: dismissed"
    xdotool windowfocus --sync "$(game_window '^Orbolith$')"
    xdotool key Return
    wait_for 10 window_gone '^Orbolith$' || fail "the error box did not close"
    expected_sound="00"
else
    echo "   no error box: the track plays"
    expected_sound="09"
fi
grep -qx "09.mid" "$work/music-opened" ||
    fail "the game did not open its track in $prefix/share/orbolith/music"

step "6. Close the game (Game, Exit)"
open_menu alt+g
xdotool key x
wait_for 20 game_ended || fail "the game did not end within 20 s of Exit"
collect_game
((status == 0)) || fail "the game ended with status $status"

step "7. Read the settings file with the sqlite3 shell"
[[ -f $store ]] || fail "no settings file at $store"
if [[ $shared_existed == no && -e $shared_folder ]]; then
    fail "the game created the machine-wide folder $shared_folder"
fi
names=$(sqlite3 -readonly "$store" "SELECT name FROM settings ORDER BY name")
for name in LastUser Name0 Name1 Name2 Name3 Name4 Name5 Name6 Name7 MainTop MainLeft Sound; do
    grep -qx "$name" <<<"$names" || fail "\"$name\" is not in the settings file; it holds: $names"
done
sound=$(stored Sound)
[[ $sound == "$expected_sound" ]] || fail "\"Sound\" is \"$sound\", not \"$expected_sound\""
left=$(stored MainLeft)
top=$(stored MainTop)
[[ $left == "$X" && $top == "$Y" ]] ||
    fail "the stored position $left,$top is not the window's $X,$Y"
echo "   settings: $(tr '\n' ' ' <<<"$names")"
echo "PASS"
