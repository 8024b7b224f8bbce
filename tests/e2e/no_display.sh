#!/usr/bin/env bash
# A start where no display can be reached ends with one line on standard error, in Japanese and in
# English, and exit status 1, not with Qt's abort; where one of the platforms Qt tries can connect, the
# program starts. Usage: no_display.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

# A display number that no X server answers, on a socket file or an abstract one.
free_display()
{
    local n
    for ((n = 4711; ; n++)); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
            grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null || break
    done
    echo ":$n"
}
nowhere=$(free_display)

# run_without WHAT PLACE [ENV...] -- [ARGUMENTS...]: starts the program in the environment given, on
# top of one without any display, and expects the clear end that names PLACE.
run_without()
{
    local what=$1 place=$2 environment=() status
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    e2e_install "$what"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${environment[@]}" \
        timeout 20 "$APP_DIR/tegaru-copy" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || status=$?
    e2e_expect_equal "$what: exit status 1" 1 "$status"
    e2e_expect_equal "$what: one line on standard error" 1 "$(wc -l <"$E2E_TMP/err")"
    local line
    line=$(cat "$E2E_TMP/err")
    if [[ $line == *画面に接続できない* && $line == *"no display could be reached"* && $line == *"$place"* ]]; then
        e2e_pass "$what: says why, in both languages, and where it looked"
    else
        e2e_fail "$what: says why, in both languages, and where it looked ($place)" "got: $line"
    fi
    e2e_expect_equal "$what: nothing on standard output" "" "$(cat "$E2E_TMP/out")"
    if [ -e "$APP_DIR/Setting.ini" ]; then
        e2e_fail "$what: ends before it writes anything" "$(ls "$APP_DIR")"
    else
        e2e_pass "$what: ends before it writes anything"
    fi
}

run_without "DISPLAY names no server" "DISPLAY=\"$nowhere\"" DISPLAY="$nowhere" --
run_without "no DISPLAY at all" "DISPLAY unset" --
run_without "-display names no server" "-display \"$nowhere\"" DISPLAY="$nowhere" -- -platform xcb -display "$nowhere"
run_without "Wayland session whose compositor is gone" 'WAYLAND_DISPLAY="gone"' \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=gone --
run_without "Wayland without a runtime folder" "without XDG_RUNTIME_DIR" \
    -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 --

# The offscreen platform needs no display: the program starts, writes its template and runs until
# it is ended.
e2e_install offscreen
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 3 "$APP_DIR/tegaru-copy" \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || status=$?
e2e_expect_equal "offscreen: runs until it is ended" 124 "$status"
if [ -e "$APP_DIR/Setting.ini" ]; then
    e2e_pass "offscreen: starts and writes its template"
else
    e2e_fail "offscreen: starts and writes its template" "$(cat "$E2E_TMP/err")"
fi

# An X server that no other client uses starts afresh when its last client leaves, and answers nobody
# for that moment: the program's own look at the display must not be that client.
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$E2E_TMP/bare-display" >"$E2E_TMP/bare-xvfb.log" 2>&1 \
    </dev/null &
E2E_PIDS+=("$!")
e2e_wait_for test -s "$E2E_TMP/bare-display" || e2e_abort "Xvfb did not start" "$(cat "$E2E_TMP/bare-xvfb.log")"
for run in 1 2 3; do
    e2e_install "bare-$run"
    status=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$(<"$E2E_TMP/bare-display")" timeout 3 \
        "$APP_DIR/tegaru-copy" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || status=$?
    e2e_expect_equal "an X server without other clients, start $run: runs until it is ended" 124 "$status"
done

# Qt tries the platforms of a list in turn: a dead Wayland before a live X server still starts.
e2e_start_x
e2e_install fallback
QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=gone e2e_start_app
e2e_pass "a list whose second platform connects: the window comes up"

e2e_finish
