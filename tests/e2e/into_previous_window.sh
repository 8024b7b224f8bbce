#!/usr/bin/env bash
# A copy handed on to the window the user came from, here the form window of tests/e2e/formwindow:
# with the paste mode on, a click pastes into its field; 前のウィンドウに入力 types into a field that
# refuses pasting; with the mode off a click only copies; and a window closed before the click gets
# nothing, while the copy is still made. The keyboard map is as before after every typing.
# Usage: into_previous_window.sh PATH_OF_TEGARU_COPY PATH_OF_FORMWINDOW
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1
FORM_BINARY=$2

FORM_TITLE='e2e form'
FORM_DIR=$E2E_TMP/form
name=$(e2e_worked_example_copy NameBitBtn)
address=$(e2e_worked_example_copy AddBitBtn)

# Starts the form window with FIELD focused and waits until it is active; sets FORM_PID and FORM_WIN.
start_form()
{
    rm -rf "$FORM_DIR"
    mkdir -p "$FORM_DIR"
    "$FORM_BINARY" "$FORM_DIR" "$1" >"$E2E_TMP/form.log" 2>&1 </dev/null &
    FORM_PID=$!
    E2E_PIDS+=("$FORM_PID")
    FORM_WIN=$(e2e_find_window "$FORM_TITLE")
    [ -n "$FORM_WIN" ] || e2e_abort "the form window did not appear" "$(cat "$E2E_TMP/form.log")"
    e2e_wait_for e2e_active_window_is "$FORM_WIN" || e2e_abort "the form window did not get the focus"
}

# The text a field of the form holds now.
field_text()
{
    cat "$FORM_DIR/$1.txt" 2>/dev/null
}

field_holds()
{
    [ "$(field_text "$1")" = "$2" ]
}

keymap()
{
    xkbcomp -w 0 -xkb "$DISPLAY" - 2>/dev/null
}

keymap_restored()
{
    [ "$(keymap)" = "$KEYMAP" ]
}

# The user goes from the form window to ours by a click on an input, which copies nothing.
back_to_app()
{
    xdotool windowactivate --sync "$FORM_WIN" 2>/dev/null
    e2e_wait_for e2e_active_window_is "$FORM_WIN" || e2e_abort "the form window could not be made active"
    e2e_click NameE
    e2e_wait_for e2e_active_window_is "$APP_WIN" || e2e_abort "a click did not make the program's window active"
}

note_shown()
{
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

e2e_start_x
KEYMAP=$(keymap)

# ---- no window before ours: nothing is sent, least of all to the program's own input
e2e_install alone worked-example.ini
printf '[tegaru-copy]\r\nPasteOnClick=1\r\n' >>"$APP_DIR/Setting.ini"
e2e_start_app
e2e_click NameE
e2e_expect_copy NameSB '山田'
e2e_wait_for note_shown '前のウィンドウがわかりません'
if note_shown '前のウィンドウがわかりません'; then
    e2e_pass "with no window before, a note says so"
else
    e2e_fail "with no window before, a note says so"
fi
# A Ctrl+V sent to the program itself would have doubled the family name in NameE, where the caret is.
e2e_expect_copy NameSB '山田'
kill "$APP_PID"
e2e_wait_for_exit

e2e_install plain worked-example.ini

# ---- the mode off: a click only copies
start_form PasteField
e2e_start_app
e2e_expect_copy NameBitBtn "$name"
e2e_expect_equal "with the mode off the program's window stays active" "$APP_WIN" "$(xdotool getactivewindow)"
e2e_expect_equal "with the mode off the form gets nothing" "" "$(field_text PasteField)"

# ---- the mode on: a click pastes where the user came from
e2e_menu_keys NameBitBtn p
e2e_wait_for grep -q PasteOnClick "$APP_DIR/Setting.ini"
e2e_expect_equal "the mode is saved in a section of its own" $'[tegaru-copy]\r\nPasteOnClick=1\r' \
    "$(tail -n 2 "$APP_DIR/Setting.ini")"
back_to_app
e2e_clipboard_put old
start_ns=$(date +%s%N)
e2e_click NameBitBtn
e2e_wait_for field_holds PasteField "$name"
took_ms=$((($(date +%s%N) - start_ns) / 1000000))
e2e_expect_equal "a click on なまえ pastes into the form's field" "$name" "$(field_text PasteField)"
e2e_expect_equal "the form window is active again" "$FORM_WIN" "$(xdotool getactivewindow)"
e2e_clipboard_read
e2e_expect_equal "and the name is on the clipboard" "$name" "$CLIPBOARD_TEXT"
echo "# click to pasted text: $took_ms ms"

# ---- typing into a field that refuses pasting
kill "$FORM_PID"
wait "$FORM_PID" 2>/dev/null
e2e_forget "$FORM_PID"
start_form NoPasteField
back_to_app
e2e_click NameBitBtn
e2e_wait_for test -s "$FORM_DIR/refused.txt"
e2e_expect_equal "the field refuses the paste" "" "$(field_text NoPasteField)"
back_to_app
start_ns=$(date +%s%N)
e2e_menu_keys AddBitBtn i c
e2e_wait_for field_holds NoPasteField "$address"
took_ms=$((($(date +%s%N) - start_ns) / 1000000))
e2e_expect_equal "前のウィンドウに入力 types the whole address" "$address" "$(field_text NoPasteField)"
echo "# menu to typed text: $took_ms ms (the menu's keys included)"
e2e_wait_for keymap_restored
e2e_expect_equal "the keyboard map is as before" "$KEYMAP" "$(keymap)"
e2e_expect_equal "no paste reached the field while typing" "paste" "$(cat "$FORM_DIR/refused.txt")"

# ---- a window closed before the click gets nothing, and the copy is still made
back_to_app
kill "$FORM_PID"
wait "$FORM_PID" 2>/dev/null
e2e_forget "$FORM_PID"
e2e_wait_for e2e_window_gone "$FORM_TITLE"
e2e_clipboard_put old
e2e_click NameBitBtn
e2e_wait_for e2e_clipboard_changed_from old
e2e_clipboard_read
e2e_expect_equal "with the form closed the copy is still made" "$name" "$CLIPBOARD_TEXT"
e2e_wait_for note_shown '前のウィンドウは閉じられています'
if note_shown '前のウィンドウは閉じられています'; then
    e2e_pass "a note says that the window has gone"
else
    e2e_fail "a note says that the window has gone"
fi
e2e_expect_equal "the program's window stays active" "$APP_WIN" "$(xdotool getactivewindow)"

e2e_finish
