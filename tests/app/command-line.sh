#!/usr/bin/env bash
# The built game's command line, as a player's shell meets it, without any display:
#   command-line.sh <game program>
# --help and --version answer and exit 0; a mistake exits 2 with the error and the usage; and a
# game that cannot reach a desktop session says so in one line and exits 1, never dumping core,
# and one whose window toolkit fails for another reason exits 1 with the toolkit's own words.
set -euo pipefail

game=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the game with a clean display environment plus the given variables; sets status, out, err.
run() {
    local -a settings=()
    while (($# > 0)) && [[ $1 =~ ^[A-Z_]+= ]]; do
        settings+=("$1")
        shift
    done
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
        timeout 20 "$game" "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

expect() {
    local -r what=$1 want_status=$2 want_out=$3 want_err=$4
    ((status == want_status)) || fail "$what: exit status $status, expected $want_status"
    [[ $out =~ $want_out ]] || fail "$what: standard output \"$out\" does not match /$want_out/"
    [[ $err =~ $want_err ]] || fail "$what: standard error \"$err\" does not match /$want_err/"
}

readonly Usage='^Usage: orbolith \[OPTION\]\.\.\.'
readonly NoSession='^orbolith: the game needs a desktop session[^
]*(DISPLAY|WAYLAND_DISPLAY)[^
]*$'

run --help
expect "--help" 0 "$Usage" '^$'
[[ $out == *--version* && $out == *orbolith\(6\)* ]] || fail "--help does not name --version and the manual"
run -h
expect "-h" 0 "$Usage" '^$'
run --version
expect "--version" 0 '^orbolith 2\.06$' '^$'
run --help DISPLAY=:0
expect "--help with a display set" 0 "$Usage" '^$'

# Mistakes: the error first, then the usage, on standard error; nothing starts.
for words in "--bogus" "-x" "--help-me" "a-file.txt" "-platform"; do
    # shellcheck disable=SC2086
    run $words
    expect "$words" 2 '^$' "^orbolith: .*'${words}'.*
Usage: orbolith"
done

# No desktop session: unset, and set but unreachable (no X server on display 917, no Wayland
# socket of that name), with the toolkit's own choice and with each platform asked for.
run
expect "no display at all" 1 '^$' "$NoSession"
[[ $err == *unset* ]] || fail "no display at all: the line does not say that the variables are unset"
run DISPLAY=:917
expect "an unreachable X display" 1 '^$' "$NoSession"
[[ $err == *'":917"'* ]] || fail "an unreachable X display: the line does not name it"
run WAYLAND_DISPLAY=orbolith-no-such-socket
expect "an unreachable Wayland display" 1 '^$' "$NoSession"
run QT_QPA_PLATFORM=xcb
expect "the X11 platform asked for, no display" 1 '^$' "$NoSession"
run DISPLAY=:917 -platform xcb
expect "-platform xcb, unreachable" 1 '^$' "$NoSession"
run QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=orbolith-no-such-socket
expect "the X11 platform asked for, only a Wayland display" 1 '^$' "$NoSession"
[[ $err == *'DISPLAY is unset'* && $err != *WAYLAND* ]] ||
    fail "the X11 platform asked for: the line does not say that DISPLAY alone is missing"

# The Wayland platform asked for names the Wayland display it tried, and only that one: the one
# given, or the compositor's usual socket (there is none in this XDG_RUNTIME_DIR).
run QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=orbolith-no-such-socket DISPLAY=:917
expect "the Wayland platform asked for, unreachable" 1 '^$' "$NoSession"
[[ $err == *'WAYLAND_DISPLAY "orbolith-no-such-socket" is unreachable'* && $err != *:917* ]] ||
    fail "the Wayland platform asked for, unreachable: the line does not name that display alone"
run DISPLAY=:917 -platform wayland
expect "-platform wayland, no WAYLAND_DISPLAY" 1 '^$' "$NoSession"
[[ $err == *'WAYLAND_DISPLAY is unset'*'"wayland-0"'* && $err != *:917* ]] ||
    fail "-platform wayland, no WAYLAND_DISPLAY: the line does not name the socket tried"

# The toolkit failing for another reason than the display: its own words, never "unreachable".
run DISPLAY=:917 -platform orbolith-no-such-platform
expect "an unknown platform" 1 '^$' 'orbolith-no-such-platform'
[[ $err != *unreachable* ]] || fail "an unknown platform: reported as an unreachable display"

((failures == 0)) || exit 1
echo "PASS"
