#!/usr/bin/env bash
# Without a clipboard manager, the last copy outlives the program: at exit the program hands it to its
# helper, tegaru-clipboard-keeper, which serves it until another program copies, or the X server ends,
# and then ends too. A copy that another program replaced before the exit is left alone. Usage: clipboard_after_exit.sh
# PATH_OF_TEGARU_COPY, with E2E_KEEPER naming the helper.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1
[ -n "${E2E_KEEPER:-}" ] || e2e_skip "no helper was built (it needs the xcb headers, libxcb1-dev)"

keeper_ended()
{
    ! e2e_keeper_runs
}

# check WHAT COMMAND...: passes when COMMAND succeeds.
check()
{
    local what=$1
    shift
    if "$@"; then e2e_pass "$what"; else e2e_fail "$what"; fi
}

# Starts the program, makes the copy of BUTTON and closes the program with 閉じる.
copy_and_close()
{
    e2e_start_app
    e2e_expect_copy "$1" "$(e2e_worked_example_copy "$1")"
    e2e_click CloseBitBtn
    e2e_wait_for_exit || e2e_abort "the program did not end"
}

e2e_start_x
e2e_install plain worked-example.ini

name=$(e2e_worked_example_copy NameBitBtn)
copy_and_close NameBitBtn
e2e_clipboard_read || CLIPBOARD_TEXT="<the clipboard has no owner>"
e2e_expect_equal "after the exit the clipboard still holds the last copy" "$name" "$CLIPBOARD_TEXT"
check "the helper keeps it" e2e_keeper_runs
targets=$(xclip -selection clipboard -o -t TARGETS 2>/dev/null | sort | tr '\n' ' ')
e2e_expect_equal "it offers UTF-8 and no Latin-1 for Japanese" "TARGETS TEXT TIMESTAMP UTF8_STRING " "$targets"
text=$(xclip -selection clipboard -o -t TEXT 2>/dev/null)
e2e_expect_equal "TEXT gives the same" "$name" "$text"

e2e_clipboard_put 'another program'
e2e_wait_for keeper_ended
check "the helper ends when another program copies" keeper_ended
e2e_clipboard_read
e2e_expect_equal "and that program's copy stays" 'another program' "$CLIPBOARD_TEXT"

# ASCII is Latin-1 too, for the programs that ask for STRING alone.
mail=$(e2e_worked_example_copy EMailBitBtn)
copy_and_close EMailBitBtn
text=$(xclip -selection clipboard -o -t STRING 2>/dev/null)
e2e_expect_equal "an address is offered as STRING as well" "$mail" "$text"

# A copy of another program made after the program's last one is not taken over at the exit.
e2e_start_app
e2e_expect_copy NameBitBtn "$name"
e2e_clipboard_put 'copied later'
e2e_click CloseBitBtn
e2e_wait_for_exit || e2e_abort "the program did not end"
e2e_clipboard_read
e2e_expect_equal "a later copy of another program stays on the clipboard" 'copied later' "$CLIPBOARD_TEXT"
check "and no helper starts" keeper_ended

# Nor does it outlive the X server.
copy_and_close NameBitBtn
check "the helper keeps the copy" e2e_keeper_runs
xserver_stop
e2e_wait_for keeper_ended
check "the helper ends with the X server" keeper_ended

e2e_finish
