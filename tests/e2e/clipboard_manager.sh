#!/usr/bin/env bash
# A copied text outlives the program when a clipboard manager runs: on closing, the program hands its
# clipboard over through the CLIPBOARD_MANAGER / SAVE_TARGETS protocol. The manager is xfsettingsd
# (Debian package xfce4-settings), which implements that protocol and, unlike a clipboard history,
# keeps nothing that was not handed over. Usage: clipboard_manager.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

for tool in xfsettingsd dbus-run-session setsid xev; do
    command -v "$tool" >/dev/null || e2e_skip "$tool is not installed; install xfce4-settings and dbus-daemon"
done

root_events()
{
    grep -c "$1" "$E2E_TMP/xev.log"
}

# Any message to the root shows that xev listens; switching to the only desktop changes nothing.
xev_listens()
{
    xdotool set_desktop 0
    (($(root_events _NET_CURRENT_DESKTOP) > 0))
}

# No command-line client can ask who owns CLIPBOARD_MANAGER, but a new owner announces itself with a
# MANAGER message to the root window; xfsettingsd sends two, for XSETTINGS and for the clipboard.
manager_announced()
{
    (($(root_events '(MANAGER)') >= 2))
}

e2e_start_x
xev -root -event structure -event substructure >"$E2E_TMP/xev.log" 2>&1 </dev/null &
E2E_PIDS+=("$!")
e2e_wait_for xev_listens || e2e_abort "xev does not report the root window's events"

# A session of its own, so that the bus and xfconfd it starts end with it.
setsid dbus-run-session -- xfsettingsd --disable-wm-check >"$E2E_TMP/xfsettingsd.log" 2>&1 </dev/null &
E2E_PIDS+=("-$!")
e2e_wait_for manager_announced ||
    e2e_abort "xfsettingsd did not become the clipboard manager" "$(cat "$E2E_TMP/xfsettingsd.log")"

e2e_install plain worked-example.ini
e2e_start_app
copied=$(e2e_worked_example_copy NameBitBtn)
e2e_expect_copy NameBitBtn "$copied"
e2e_click CloseBitBtn
e2e_wait_for_exit || e2e_abort "the program did not end"

# Qt says so when the manager did not answer the handover in time.
if grep -q 'clipboard manager' "$E2E_TMP/app.log"; then
    e2e_fail "the program hands its clipboard to the manager" "$(cat "$E2E_TMP/app.log")"
else
    e2e_pass "the program hands its clipboard to the manager"
fi
e2e_clipboard_read || CLIPBOARD_TEXT="<the clipboard has no owner>"
e2e_expect_equal "the copied text outlives the program" "$copied" "$CLIPBOARD_TEXT"
# The manager keeps it: the program's own helper is not wanted then.
if e2e_keeper_runs; then
    e2e_fail "no helper keeps the copy beside the manager"
else
    e2e_pass "no helper keeps the copy beside the manager"
fi

e2e_finish
