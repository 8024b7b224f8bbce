#!/usr/bin/env bash
# Every copy can be made with the keyboard alone: Tab to an input, open its menu with the menu key or
# Shift+F10, choose the copy and its form by their access keys, and another program reads the
# clipboard. No pointer event is sent. Usage: keyboard.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

# Whether exactly COUNT menus of the program are open: each is a window of its own beside the main one.
# shellcheck disable=SC2317 # called through e2e_wait_for
menus_open()
{
    [ "$(xdotool search --onlyvisible --class '^tegaru-copy$' 2>/dev/null | wc -l)" -eq $((1 + $1)) ]
}

# keyboard_copy WHAT OPEN KEYS EXPECTED: OPEN (Menu or shift+F10) in the input that has the focus,
# then each of KEYS once the menu it is meant for is open; the copy must replace the clipboard by
# EXPECTED, and every menu must close again.
keyboard_copy()
{
    local what=$1 open=$2 expected=$4 key depth=0
    e2e_clipboard_put old || e2e_abort "xclip could not put a text on the clipboard"
    xdotool key "$open"
    for key in $3; do
        depth=$((depth + 1))
        if ! e2e_wait_for menus_open "$depth"; then
            e2e_fail "$what: menu $depth opens"
            xdotool key Escape Escape Escape
            return
        fi
        xdotool key "$key"
    done
    e2e_wait_for e2e_clipboard_changed_from old
    e2e_clipboard_read || CLIPBOARD_TEXT="<the clipboard has no owner>"
    e2e_expect_equal "$what copies '$expected'" "$expected" "$CLIPBOARD_TEXT"
    e2e_wait_for menus_open 0 || e2e_fail "$what: the menus close after the copy"
}

# tab_to COUNT [shift]: Tab (or Shift+Tab) COUNT times.
tab_to()
{
    local key=Tab i
    [ "${2:-}" = shift ] && key=shift+Tab
    for ((i = 0; i < $1; i++)); do
        xdotool key "$key"
    done
}

e2e_start_x
e2e_install plain worked-example.ini
e2e_start_app
mouse_before=$(xdotool getmouselocation)

# The focus starts in NameE; Tab goes through the inputs in their order: NameE Name2E NameRE NameR2E
# NameREE NameRE2E ANE ANE2 AddCB AddE Add2E TelE FaxE MailE Mail2E.
keyboard_copy "NameE: Shift+F10, 1, C" shift+F10 "1 c" '山田'
tab_to 2
keyboard_copy "NameRE: Menu, 2, K" Menu "2 k" 'ヤマダ ハナコ'
tab_to 7
keyboard_copy "AddE: Menu, 4, C" Menu "4 c" '東京都千代田区1-1 コーポ201'
keyboard_copy "AddE: Shift+F10, 3, H" shift+F10 "3 h" '千代田区1-1ｺｰﾎﾟ201'
tab_to 2
keyboard_copy "TelE: Shift+F10, 1, Z" shift+F10 "1 z" '０３－１２３４－５６７８'
tab_to 3 shift
keyboard_copy "AddCB: Menu, 1, C" Menu "1 c" '東京都'
tab_to 2 shift
keyboard_copy "ANE: Shift+F10, 2, C" shift+F10 "2 c" '100-0005'
# The focus is still in ANE, and what is typed there now is what its own copy gives.
xdotool key ctrl+a 1 2 3
keyboard_copy "ANE after typing: Menu, 1, C" Menu "1 c" '123'
# Backwards past NameE, wrapping to the last input.
tab_to 7 shift
keyboard_copy "Mail2E: Menu, 1, Z" Menu "1 z" 'ｙａｍａｄａ．ｈａｎａｋｏ＠ｅｘａｍｐｌｅ．ｃｏｍ'

e2e_expect_equal "the pointer never moved" "$mouse_before" "$(xdotool getmouselocation)"
e2e_finish
