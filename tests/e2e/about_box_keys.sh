#!/usr/bin/env bash
# The About box closes with Alt+F4 also on an X server without a window manager, where no one else
# turns the key into a request to close; the main window goes on. Usage: about_box_keys.sh
# PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

xserver_start_xvfb "$E2E_TMP" "$ScreenWidth" "$ScreenHeight" ||
    e2e_abort "Xvfb did not start" "$(cat "$E2E_TMP/xvfb.log")"
if xserver_has_window_manager; then
    e2e_abort "a window manager runs on the new X server"
fi

e2e_install plain worked-example.ini
"$APP_DIR/tegaru-copy" >"$E2E_TMP/app.log" 2>&1 </dev/null &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
APP_WIN=$(e2e_find_window 'てがるコピー帳')
[ -n "$APP_WIN" ] || e2e_abort "the window てがるコピー帳 did not appear"

focused_window_is() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }
# With no window manager, the keys go where the X input focus is, which nothing else moves.
xdotool windowfocus "$APP_WIN"
e2e_wait_for focused_window_is "$APP_WIN" || e2e_abort "the main window did not get the input focus"

xdotool key alt+a
box=$(e2e_find_window 'ばーじょんじょーほー')
[ -n "$box" ] || e2e_abort "Alt+A did not open the About box"
e2e_pass "Alt+A opens the About box"
xdotool windowfocus "$box"
e2e_wait_for focused_window_is "$box" || e2e_abort "the About box did not get the input focus"

xdotool key alt+F4
if e2e_wait_for e2e_window_gone 'ばーじょんじょーほー'; then
    e2e_pass "Alt+F4 closes the About box without a window manager"
else
    e2e_fail "Alt+F4 closes the About box without a window manager"
fi
if e2e_app_ended; then
    e2e_fail "the program goes on after the About box closed"
else
    e2e_pass "the program goes on after the About box closed"
fi

# The main window takes the keys again: Alt+C closes it, and the program ends normally.
xdotool windowfocus "$APP_WIN"
e2e_wait_for focused_window_is "$APP_WIN" || e2e_abort "the main window did not get the input focus back"
xdotool key alt+c
e2e_wait_for_exit || e2e_abort "Alt+C did not close the main window"
e2e_expect_equal "the program ends with exit code 0" 0 "$APP_STATUS"

e2e_finish
