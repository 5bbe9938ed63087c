#!/usr/bin/env bash
# The built game on Wayland, through Qt's Wayland platform, under weston (ctest runs it under
# xvfb-run, for the second compositor):
#   game-on-wayland.sh <game program> <machine-wide settings file of the build>
# Under weston's headless compositor the window shows with its title and application id, and
# SIGTERM closes the game as Exit does. The compositor places the windows there: the game never
# stores a place of its own, and the stored places of an X11 session stay as they are. Weston's
# headless compositor has no keyboard, so the keys go through weston's X11 compositor inside the
# X server: xdotool types them into weston's window, and weston hands them to the game as a
# Wayland keyboard's keys. Arrow keys and Enter place a piece, Alt+G and X (Game, Exit) close the
# game cleanly. Weston offers no primary selection: the game over there leaves the code selected
# and Control-C puts it on the clipboard, and the game asks for no primary selection.
set -euo pipefail

game=$(realpath "$1")
shared_store=$2

# shellcheck source=SCRIPTDIR/../support/game-under-x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/game-under-x.sh"
make_work_folder wayland

: "${DISPLAY:?game-on-wayland.sh needs an X display, where the keys go through a compositor}"
skip_where_shared_store_exists "$shared_store" window places
use_private_home
export QT_QPA_PLATFORM=wayland
# In a sanitizer build, the leak checker's slow unwinder: the stacks of the leaks that Qt's Wayland
# platform and Mesa's EGL leave at the end then name those libraries, which lsan.supp lists.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
x_display=$DISPLAY
readonly AppId=org.orbolith.Orbolith
readonly SettingsKey='SOFTWARE\Varnholt\Orbolith'
# The game's window title; a player logged in from the first start on.
readonly WaylandTitle='Orbolith [0-9.]+ \(User 1\)'

# Starts weston on a socket of its own in XDG_RUNTIME_DIR; the remaining arguments choose the
# compositor.
start_weston() {
    local -r socket=$1
    shift
    weston --socket="$socket" --idle-time=0 --log="$work/weston-$socket.log" "$@" \
        >>"$work/weston-$socket.log" 2>&1 &
    background_pids+=($!)
    wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || {
        cat "$work/weston-$socket.log" >&2
        fail "weston on $socket did not start within 20 s"
    }
}

# Starts the game on the Wayland socket, with no X display to fall back on. The client's side of
# the protocol (WAYLAND_DEBUG) goes to protocol.log, the game's own words to game.log.
start_game_on() {
    : >"$work/protocol.log"
    env -u DISPLAY WAYLAND_DISPLAY="$1" WAYLAND_DEBUG=client "$game" >"$work/game.log" \
        2> >(tee -a "$work/protocol.log" | grep --line-buffered -v '^\[' >>"$work/game.log") &
    game_pid=$!
    wait_for 30 toplevel_shown || fail "no window with the title and app id shown within 30 s"
}

# The protocol log shows a toplevel window that asked for the title (the game window's unless
# given) and the game's application id, took the compositor's first configure and drew into its
# surface: the window is on the screen.
toplevel_shown() {
    awk -v title="^\"${1:-$WaylandTitle}\"\\)$" -v app="(\"$AppId\")" '
        /get_xdg_surface\(new id xdg_surface@/ {
            match($0, /xdg_surface@[0-9]+/); xdg = substr($0, RSTART, RLENGTH)
            match($0, /wl_surface@[0-9]+\)/); surface_of[xdg] = substr($0, RSTART, RLENGTH - 1)
        }
        /\.get_toplevel\(new id xdg_toplevel@/ {
            match($0, /xdg_surface@[0-9]+/); xdg = substr($0, RSTART, RLENGTH)
            match($0, /new id xdg_toplevel@[0-9]+/); toplevel_of[substr($0, RSTART + 7, RLENGTH - 7)] = xdg
        }
        /-> xdg_toplevel@[0-9]+\.set_title\(/ {
            match($0, /xdg_toplevel@[0-9]+/); top = substr($0, RSTART, RLENGTH)
            value = substr($0, index($0, "set_title(") + 10)
            if (value ~ title) titled[toplevel_of[top]] = 1
        }
        /-> xdg_toplevel@[0-9]+\.set_app_id\(/ {
            match($0, /xdg_toplevel@[0-9]+/); top = substr($0, RSTART, RLENGTH)
            if (index($0, app)) named[toplevel_of[top]] = 1
        }
        /-> xdg_surface@[0-9]+\.ack_configure\(/ {
            match($0, /xdg_surface@[0-9]+/); acked[substr($0, RSTART, RLENGTH)] = 1
        }
        /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ {
            match($0, /wl_surface@[0-9]+/); surface = substr($0, RSTART, RLENGTH)
            for (xdg in surface_of)
                if (surface_of[xdg] == surface && titled[xdg] && named[xdg] && acked[xdg]) found = 1
        }
        END { exit found ? 0 : 1 }' "$work/protocol.log"
}

# Weston's window in the X server, for the keys.
compositor_window() {
    xwininfo -root -tree 2>/dev/null | awk '/^ *0x[0-9a-f]+ "Weston Compositor/ { print $1; exit }'
}
compositor_shown() { [[ -n $(compositor_window) ]]; }
game_saved() { [[ -n $(stored SavedGame0) ]]; }

# The compositor has given the keyboard to the game window (the first surface that had it), and
# not taken it away since.
keyboard_on_game_window() {
    awk '/wl_keyboard@[0-9]+\.(enter|leave)\(/ {
            last = $0
            if (first == "" && /\.enter\(/) { match($0, /wl_surface@[0-9]+/); first = substr($0, RSTART, RLENGTH) }
        }
        END { exit (last ~ /\.enter\(/ && index(last, first ",")) ? 0 : 1 }' "$work/protocol.log"
}
keyboard_off_game_window() { ! keyboard_on_game_window; }
# A menu is on the screen: the game's last popup drew into its surface, and the compositor has not
# dismissed it.
menu_shown() {
    awk '/get_xdg_surface\(new id xdg_surface@/ {
            match($0, /xdg_surface@[0-9]+/); xdg = substr($0, RSTART, RLENGTH)
            match($0, /wl_surface@[0-9]+\)/); surface_of[xdg] = substr($0, RSTART, RLENGTH - 1)
        }
        /-> xdg_surface@[0-9]+\.get_popup\(/ {
            match($0, /xdg_surface@[0-9]+/); popup = surface_of[substr($0, RSTART, RLENGTH)]; drawn = 0
        }
        /xdg_popup@[0-9]+\.popup_done\(/ { popup = "" }
        /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ {
            match($0, /wl_surface@[0-9]+/); if (popup != "" && substr($0, RSTART, RLENGTH) == popup) drawn = 1
        }
        END { exit (popup != "" && drawn) ? 0 : 1 }' "$work/protocol.log"
}

# Ends the game with a signal or waits for its end; sets status.
await_end() {
    wait_for 20 game_ended || fail "the game did not end within 20 s $1"
    collect_game
}

store_integer() {
    sqlite3 "$store" "INSERT OR REPLACE INTO settings (key, name, value)
        VALUES ('$SettingsKey', '$1', $2)"
}
# The stored places, as "name=value" words.
stored_places() {
    sqlite3 -readonly "$store" "SELECT name || '=' || value FROM settings
        WHERE name LIKE '%Top' OR name LIKE '%Left' ORDER BY name" | tr '\n' ' '
}

step "1. Under weston's headless compositor: the window shows with its title and app id"
start_weston orbolith-headless --backend=headless-backend.so
start_game_on orbolith-headless
kill -TERM "$game_pid"
await_end "of SIGTERM"
((status == 0)) || fail "SIGTERM: the game ended with status $status, not 0"
[[ -z $(stored_places) ]] || fail "a place was stored where the compositor places windows: $(stored_places)"

step "2. The places an X11 session stored stay as they are"
store_integer MainLeft 37
store_integer MainTop 41
store_integer HighsLeft 52
store_integer HighsTop 63
places=$(stored_places)
start_game_on orbolith-headless
kill -TERM "$game_pid"
await_end "of SIGTERM"
((status == 0)) || fail "SIGTERM: the game ended with status $status, not 0"
[[ $(stored_places) == "$places" ]] || fail "the stored places changed: $(stored_places), not $places"

# The last move of a game: stones everywhere but the top-left 2 x 2 cells, and the square piece in
# hand; placed there, it leaves the next piece no room.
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
    sqlite3 "$store" "INSERT OR REPLACE INTO settings (key, name, value)
        VALUES ('$SettingsKey', '$1', CAST(x'$(printf %s "$2" | xxd -p | tr -d '\n')' AS TEXT))"
}
copied_to_clipboard() {
    grep -q -- '-> wl_data_device@[0-9]*\.set_selection(wl_data_source@' "$work/protocol.log"
}

step "3. Under weston in the X server: keys place a piece, and Alt+G, X closes the game"
DISPLAY=$x_display start_weston orbolith-keys --backend=x11-backend.so --use-pixman \
    --width=800 --height=600
wait_for 20 compositor_shown || fail "weston's window did not show in the X server"
xdotool windowfocus --sync "$(compositor_window)"
start_game_on orbolith-keys
wait_for 10 keyboard_on_game_window || fail "the compositor gave the game no keyboard"
# The first arrow shows the cursor on the board, the second moves it; Enter places the piece.
xdotool key Right Right Return
wait_for 10 game_saved || fail "the keys placed no piece"
[[ $(stored SavedGame0) == $'orbolith-game 2\nlevel 1\nscore 1\n'* ]] ||
    fail "the keys did not place the first piece: \"$(stored SavedGame0)\""
# Weston keeps a menu open only when its grab names the latest key event: the keys stay down
# until the menu shows, as a player's slower fingers would hold them.
xdotool keydown alt+g
wait_for 10 menu_shown || fail "Alt+G opened no Game menu"
xdotool keyup g alt
xdotool key x
await_end "of Game, Exit"
((status == 0)) || fail "Game, Exit: the game ended with status $status, not 0"
[[ $(stored_places) == "$places" ]] || fail "the stored places changed: $(stored_places), not $places"

step "4. The game's end by keys: Control-C copies the selected code; no primary selection here"
store_text SavedGame0 "$LastMove"
sqlite3 "$store" "DELETE FROM settings WHERE name = 'SavedGameTime0'"
start_game_on orbolith-keys
wait_for 10 keyboard_on_game_window || fail "the compositor gave the game no keyboard"
# The cursor shows on the fourth column and row, goes to the top-left cell, and tries the piece's
# anchor on each cell of the free square until the game is over.
xdotool key Up Up Up Up Left Left Left
for keys in "Return" "Right Return" "Left Down Return" "Right Return"; do
    # shellcheck disable=SC2086
    xdotool key $keys
    wait_for 3 toplevel_shown 'Game over' && break
done
toplevel_shown 'Game over' || fail "no game-over message after the last move"
[[ $(stored Code0) == 0000102x0002x0004x* ]] || fail "the game was not recorded: $(stored Code0)"
wait_for 10 keyboard_off_game_window || fail "the game-over message did not get the keyboard"
xdotool key Return # the message's OK
wait_for 10 keyboard_on_game_window || fail "the keyboard did not come back to the game window"
! copied_to_clipboard || fail "the clipboard was set before Control-C"
xdotool key ctrl+c
wait_for 10 copied_to_clipboard || fail "Control-C did not put the selected code on the clipboard"
grep -q 'zwp_primary_selection' "$work/protocol.log" &&
    fail "the game used a primary selection that weston does not offer"
kill -TERM "$game_pid"
await_end "of SIGTERM"
((status == 0)) || fail "SIGTERM after the game's end: the game ended with status $status, not 0"
echo "PASS"
