#!/usr/bin/env bash
# Runs a command on the current X display under openbox, a window manager that decorates windows
# with a frame and a title bar, as a player's desktop does; ctest runs it under xvfb-run:
#   with-window-manager.sh <command> [arguments...]
set -euo pipefail

: "${DISPLAY:?with-window-manager.sh needs an X display}"
work=$(mktemp -d "${TMPDIR:-/tmp}/orbolith-wm.XXXXXX")
wm_pid=""
cleanup() {
    if [[ -n $wm_pid ]]; then kill "$wm_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A configuration of its own: no session, nothing from the user's home.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# The window manager is ready once it names itself on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Started again if it gives up at once, as it may when the X server is still settling.
for _ in 1 2 3; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        if wm_ready || ! kill -0 "$wm_pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    wm_ready && break
    kill "$wm_pid" 2>/dev/null || true
    wm_pid=""
    sleep 1
done
if ! wm_ready; then
    echo "FAIL: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
