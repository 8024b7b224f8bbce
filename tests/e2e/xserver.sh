# shellcheck shell=bash
# A private X server for the scripts that run the program under X (tests/e2e/lib.sh, bench/startup):
# surroundings cut off from the real user's, Xvfb on a free display and openbox on it. Source it;
# the sourcing script calls xserver_stop when it exits. Each start function returns 1 on failure and
# leaves the reason in its log in the folder it was given.

XSERVER_PIDS=()
# Seconds that xserver_wait_for waits.
XSERVER_TIMEOUT=10

# xserver_isolate FOLDER: nothing started from here on reads or writes the real user's settings or
# reaches the user's desktop; the home and runtime folders are made in FOLDER.
xserver_isolate()
{
    # The program reads and writes code page 932; every comparison is on raw bytes.
    export LC_ALL=C.UTF-8
    # ctest runs the widget tests offscreen; these must reach the X server.
    export QT_QPA_PLATFORM=xcb
    # GTK helpers would otherwise start an accessibility bus that outlives them.
    export NO_AT_BRIDGE=1 GTK_A11Y=none
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
    export HOME=$1/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
    export XDG_RUNTIME_DIR=$1/runtime
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# xserver_wait_for COMMAND...: polls until COMMAND succeeds; fails after XSERVER_TIMEOUT seconds.
xserver_wait_for()
{
    local deadline=$((SECONDS + XSERVER_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# xserver_start_xvfb FOLDER WIDTH HEIGHT: Xvfb on a free display, exported as DISPLAY; log FOLDER/xvfb.log.
xserver_start_xvfb()
{
    local displayFile=$1/display
    # Without -noreset the server would drop a keymap loaded before any client when its loader leaves.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${2}x${3}x24" 3>"$displayFile" >"$1/xvfb.log" 2>&1 \
        </dev/null &
    XSERVER_PIDS+=("$!")
    xserver_wait_for test -s "$displayFile" || return 1
    DISPLAY=:$(<"$displayFile")
    export DISPLAY
}

xserver_has_window_manager()
{
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# xserver_start_openbox FOLDER: openbox on DISPLAY, once it manages the screen; log FOLDER/openbox.log.
xserver_start_openbox()
{
    command -v openbox >/dev/null || {
        echo "openbox is not installed" >"$1/openbox.log"
        return 1
    }
    openbox >"$1/openbox.log" 2>&1 </dev/null &
    XSERVER_PIDS+=("$!")
    xserver_wait_for xserver_has_window_manager
}

# Ends the window manager, then the server.
xserver_stop()
{
    local i
    for ((i = ${#XSERVER_PIDS[@]} - 1; i >= 0; i--)); do
        # "|| true": a script under set -e would leave its EXIT trap here.
        kill -TERM "${XSERVER_PIDS[i]}" 2>/dev/null || true
        wait "${XSERVER_PIDS[i]}" 2>/dev/null || true
    done
    XSERVER_PIDS=()
}
