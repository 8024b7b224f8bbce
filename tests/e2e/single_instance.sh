#!/usr/bin/env bash
# One window per settings file: a second start brings the running window forward (out of the
# minimised state, and onto the desktop in use) and ends with 0, also when it runs without
# XDG_RUNTIME_DIR; a copy in another folder runs beside it; an instance killed with SIGKILL leaves
# nothing behind that keeps the next one out; a file held by a program that does not answer gets a
# warning and no second window; a warning shown while the window is made is what a second start brings
# forward.
# Usage: single_instance.sh PATH_OF_TEGARU_COPY
# shellcheck disable=SC2317 # the checks are called through e2e_wait_for
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1
Title='てがるコピー帳'

visible_windows()
{
    xdotool search --onlyvisible --name "^$Title\$" 2>/dev/null | wc -l
}

window_count_is()
{
    [ "$(visible_windows)" = "$1" ]
}

window_viewable()
{
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

window_not_viewable()
{
    ! window_viewable "$1"
}

folder_locked()
{
    ! flock --nonblock "$1" true
}

desktop_of()
{
    xdotool get_desktop_for_window "$1" 2>/dev/null
}

on_current_desktop()
{
    [ "$(desktop_of "$1")" = "$(xdotool get_desktop)" ]
}

# start_second [COMMAND PREFIX...]: starts the copy in APP_DIR once more; sets SECOND_STATUS, and
# SECOND_MS to how long it ran.
start_second()
{
    local started first=$APP_PID
    started=$(date +%s%N)
    "$@" "$APP_DIR/tegaru-copy" >"$E2E_TMP/second.log" 2>&1 </dev/null &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    if e2e_wait_for_exit; then
        SECOND_STATUS=$APP_STATUS
    else
        SECOND_STATUS="still running"
    fi
    SECOND_MS=$((($(date +%s%N) - started) / 1000000))
    APP_PID=$first
}

# expect_brought_forward HOW: after HOW hid the window, a second start shows it again.
expect_brought_forward()
{
    start_second
    e2e_expect_equal "with the window $1, a second start ends with 0" 0 "$SECOND_STATUS"
    echo "# the second start ended after $SECOND_MS ms"
    if e2e_wait_for window_viewable "$APP_WIN" && e2e_wait_for on_current_desktop "$APP_WIN" &&
        e2e_wait_for e2e_active_window_is "$APP_WIN"; then
        e2e_pass "with the window $1, a second start brings it forward"
    else
        e2e_fail "with the window $1, a second start brings it forward" \
            "$(xwininfo -id "$APP_WIN" | grep 'Map State')" \
            "desktop $(desktop_of "$APP_WIN") of $(xdotool get_desktop), active window $(xdotool getactivewindow)"
    fi
    e2e_expect_equal "with the window $1, one window is open" 1 "$(visible_windows)"
}

e2e_start_x
e2e_install first
e2e_start_app

xdotool windowminimize "$APP_WIN"
e2e_wait_for window_not_viewable "$APP_WIN" || e2e_abort "openbox did not minimise the window"
expect_brought_forward minimised

xdotool set_desktop 2
e2e_wait_for window_not_viewable "$APP_WIN" || e2e_abort "openbox did not switch to desktop 3"
expect_brought_forward "on another desktop"
e2e_expect_equal "the window came to the desktop in use, not the other way round" 2 "$(xdotool get_desktop)"

# Another folder, another settings file: both run.
first_pid=$APP_PID first_dir=$APP_DIR
e2e_install other
"$APP_DIR/tegaru-copy" >"$E2E_TMP/app.log" 2>&1 </dev/null &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
# By its process: the first window bears the same title.
APP_WIN=$(timeout 10 xdotool search --sync --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n 1)
if [ -n "$APP_WIN" ] && e2e_wait_for window_count_is 2 && e2e_wait_for e2e_active_window_is "$APP_WIN"; then
    e2e_pass "a copy in another folder opens a window of its own"
else
    e2e_fail "a copy in another folder opens a window of its own" "$(cat "$E2E_TMP/app.log")"
fi
xdotool key alt+c
e2e_wait_for_exit || e2e_abort "the copy in another folder did not end on Alt+C"

# Killed: its lock and socket stay behind.
APP_DIR=$first_dir
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null
e2e_forget "$first_pid"
e2e_wait_for window_count_is 0 || e2e_abort "the killed window stayed"
# The lock is the system's and the doorbell has no file: nothing stays behind.
e2e_expect_equal "a killed instance leaves nothing in the runtime folder" 0 \
    "$(find "$XDG_RUNTIME_DIR" -name 'tegaru-copy-*' | wc -l)"
e2e_start_app
e2e_pass "after a kill -9 the program starts again"
start_second
e2e_expect_equal "the restarted instance is the one a second start finds" 0 "$SECOND_STATUS"
e2e_expect_equal "the restarted instance is alone on its file" 1 "$(visible_windows)"
# A start from su, ssh or cron has no XDG_RUNTIME_DIR, or another one: the same file is the same file.
start_second env -u XDG_RUNTIME_DIR
e2e_expect_equal "a second start without XDG_RUNTIME_DIR ends with 0" 0 "$SECOND_STATUS"
e2e_expect_equal "a second start without XDG_RUNTIME_DIR opens no window" 1 "$(visible_windows)"

# The file held by a program that does not answer (flock(1) on the folder, as a hung copy would): a
# start says so and opens no second window on the file.
first_pid=$APP_PID
e2e_install held
# --no-fork: the process that holds the lock is the one to end.
flock --no-fork "$APP_DIR" sleep 300 >/dev/null 2>&1 </dev/null &
holder=$!
E2E_PIDS+=("$holder")
e2e_wait_for folder_locked "$APP_DIR" || e2e_abort "flock did not lock the program's folder"
"$APP_DIR/tegaru-copy" >"$E2E_TMP/app.log" 2>&1 </dev/null &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
if e2e_dismiss_box '警告'; then
    e2e_pass "a file held by a program that does not answer: a warning"
else
    e2e_fail "a file held by a program that does not answer: a warning" "$(cat "$E2E_TMP/app.log")"
fi
if e2e_wait_for_exit; then
    e2e_expect_equal "a file held by a program that does not answer: the start ends with 0" 0 "$APP_STATUS"
else
    e2e_fail "a file held by a program that does not answer: the start ends"
fi
e2e_expect_equal "a file held by a program that does not answer: no second window" 1 "$(visible_windows)"
kill "$holder"
wait "$holder" 2>/dev/null
e2e_forget "$holder"
APP_PID=$first_pid

# A start-up warning (Setting.ini is a folder) comes while the window is made, before it is shown: a
# later start brings that box forward, and the window still waits for the box to be answered.
e2e_install warned
mkdir "$APP_DIR/Setting.ini"
"$APP_DIR/tegaru-copy" >"$E2E_TMP/app.log" 2>&1 </dev/null &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
box=$(e2e_find_window '警告')
[ -n "$box" ] || e2e_abort "no warning came up for a folder named Setting.ini"
xdotool windowminimize "$box"
e2e_wait_for window_not_viewable "$box" || e2e_abort "openbox did not minimise the warning"
start_second
e2e_expect_equal "with a start-up warning open, a second start ends with 0" 0 "$SECOND_STATUS"
if e2e_wait_for window_viewable "$box" && e2e_wait_for e2e_active_window_is "$box"; then
    e2e_pass "with a start-up warning open, a second start brings the warning forward"
else
    e2e_fail "with a start-up warning open, a second start brings the warning forward" \
        "$(xwininfo -id "$box" | grep 'Map State')" "active window $(xdotool getactivewindow)"
fi
e2e_expect_equal "with a start-up warning open, its window is not shown yet" "" \
    "$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$Title\$" 2>/dev/null)"
e2e_dismiss_box '警告' || e2e_abort "the warning did not go on Return"
APP_WIN=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$APP_PID" --name "^$Title\$" 2>/dev/null | head -n 1)
if [ -n "$APP_WIN" ]; then
    e2e_pass "once the warning is answered, the window comes"
else
    e2e_fail "once the warning is answered, the window comes" "$(cat "$E2E_TMP/app.log")"
fi

e2e_finish
