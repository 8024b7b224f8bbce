#!/usr/bin/env bash
# The window as the X server and the window manager see it: its size, its hints, and that it stays
# above a window opened after it. Usage: window.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

e2e_start_x
e2e_install plain worked-example.ini
e2e_start_app
e2e_read_geometry

e2e_expect_equal "the client area is $ClientWidth pixels wide" "$ClientWidth" "$APP_WIDTH"
if ((APP_MENU > 0)); then
    e2e_pass "a menu bar of $APP_MENU pixels lies above the client area"
else
    e2e_fail "a menu bar lies above the client area" \
        "the window is $APP_HEIGHT pixels high, the client area $ClientHeight"
fi

state=$(xprop -id "$APP_WIN" _NET_WM_STATE)
if [[ $state == *_NET_WM_STATE_ABOVE* ]]; then
    e2e_pass "_NET_WM_STATE holds _NET_WM_STATE_ABOVE"
else
    e2e_fail "_NET_WM_STATE holds _NET_WM_STATE_ABOVE" "got: $state"
fi

hints=$(xprop -id "$APP_WIN" WM_NORMAL_HINTS)
minimum=$(sed -n 's/.*program specified minimum size: //p' <<<"$hints")
maximum=$(sed -n 's/.*program specified maximum size: //p' <<<"$hints")
e2e_expect_equal "the minimum size is the window's size" "$APP_WIDTH by $APP_HEIGHT" "$minimum"
e2e_expect_equal "the maximum size is the window's size" "$APP_WIDTH by $APP_HEIGHT" "$maximum"

# What the window manager concluded from those hints.
actions=$(xprop -id "$APP_WIN" _NET_WM_ALLOWED_ACTIONS)
for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    if [[ $actions == *"$action"* ]]; then
        e2e_fail "the window manager does not offer $action" "got: $actions"
    else
        e2e_pass "the window manager does not offer $action"
    fi
done

# A window opened later takes the focus, but not the top of the stack.
xmessage -title other -geometry +0+0 'another program' >"$E2E_TMP/xmessage.log" 2>&1 </dev/null &
E2E_PIDS+=("$!")
other=$(e2e_find_window other)
if [ -n "$other" ] && e2e_wait_for e2e_active_window_is "$other"; then
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
    e2e_expect_equal "the window stays on top of a later, active window" "$(printf '0x%x' "$APP_WIN")" \
        "${stacking##* }"
else
    e2e_fail "xmessage opened a window that took the focus"
fi

e2e_finish
