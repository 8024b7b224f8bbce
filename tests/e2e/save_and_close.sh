#!/usr/bin/env bash
# Setting.ini as the program leaves it: written in code page 932 by each way of saving, untouched by
# each way of closing, and created from the template on a first start; a save over another program's
# change asks first.
# Usage: save_and_close.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

saves=(
    # how      typed into NameE   the value's bytes in the file
    Return '能登' '\x94\x5c\x93\x6f'
    alt+s '佐藤' '\x8d\xb2\x93\xa1'
    SaveBtn '表' '\x95\x5c'
)

closes=(alt+c CloseBitBtn)

# The Name key line's value as stored, with its line end.
name_value()
{
    LC_ALL=C sed -n 's/^[[:blank:]]*[Nn][Aa][Mm][Ee][[:blank:]]*=[[:blank:]]*//p' "$1"
}

without_name()
{
    LC_ALL=C grep -av -i '^[[:blank:]]*name[[:blank:]]*=' "$1"
}

# close_by WAY: Alt+C, or a click on a control.
close_by()
{
    if [ "$1" = alt+c ]; then
        xdotool key alt+c
    else
        e2e_click "$1"
    fi
    if e2e_wait_for_exit; then
        e2e_expect_equal "closing by $1 ends the program with 0" 0 "$APP_STATUS"
    else
        e2e_fail "closing by $1 ends the program"
        kill "$APP_PID"
        e2e_wait_for_exit
    fi
}

e2e_start_x '能登佐藤表変更'

e2e_install '表ソ' worked-example.ini
e2e_start_app
for ((i = 0; i < ${#saves[@]}; i += 3)); do
    how=${saves[i]} typed=${saves[i + 1]} bytes=${saves[i + 2]}
    e2e_replace_text NameE "$typed"
    case $how in
    Return | alt+s) xdotool key "$how" ;;
    *) e2e_click "$how" ;;
    esac
    if e2e_dismiss_box 'お知らせ'; then
        e2e_pass "saving by $how confirms in a box お知らせ"
    else
        e2e_fail "saving by $how confirms in a box お知らせ"
    fi
    # shellcheck disable=SC2059 # the bytes are printf escapes
    printf "$bytes\r\n" >"$E2E_TMP/want"
    name_value "$APP_DIR/Setting.ini" >"$E2E_TMP/got"
    e2e_expect_file "saving by $how stores Name=$typed in code page 932" "$E2E_TMP/want" "$E2E_TMP/got"
    without_name "$E2E_DATA/worked-example.ini" >"$E2E_TMP/want"
    without_name "$APP_DIR/Setting.ini" >"$E2E_TMP/got"
    e2e_expect_file "saving by $how leaves every other line as it was" "$E2E_TMP/want" "$E2E_TMP/got"
done
close_by alt+c

for how in "${closes[@]}"; do
    e2e_install plain worked-example.ini
    e2e_start_app
    e2e_replace_text Name2E '変更'
    # Proves the edit reached the input, so that an unchanged file means nothing was saved.
    e2e_expect_copy Name2SB '変更'
    close_by "$how"
    e2e_expect_file "closing by $how saves nothing" "$E2E_DATA/worked-example.ini" "$APP_DIR/Setting.ini"
done

# Another program (a text editor) changes the file while the window is open: 保存 asks first, Escape
# leaves the file as the editor left it, 読み込み直す (Alt+R) shows the editor's value, and the save
# after that goes ahead.
e2e_install edited worked-example.ini
e2e_start_app
e2e_replace_text NameE '能登'
printf '[Setting]\r\nName=\x95\xcf\x8d\x58\r\n' >"$APP_DIR/Setting.ini"
cp "$APP_DIR/Setting.ini" "$E2E_TMP/by-the-editor.ini"
xdotool key alt+s
if e2e_dismiss_box_by '確認' Escape; then
    e2e_pass "saving over another program's change asks first"
else
    e2e_fail "saving over another program's change asks first"
fi
e2e_expect_file "cancelled, the other program's change stays" "$E2E_TMP/by-the-editor.ini" "$APP_DIR/Setting.ini"
xdotool key alt+s
if e2e_dismiss_box_by '確認' alt+r; then
    e2e_expect_copy NameSB '変更'
else
    e2e_fail "読み込み直す answers the question"
fi
e2e_expect_file "reloading writes nothing" "$E2E_TMP/by-the-editor.ini" "$APP_DIR/Setting.ini"
xdotool key alt+s
if e2e_dismiss_box 'お知らせ'; then
    e2e_pass "once reloaded, saving goes ahead without asking"
else
    e2e_fail "once reloaded, saving goes ahead without asking"
fi
close_by alt+c

for folder in plain '表ソ'; do
    e2e_install "$folder"
    e2e_start_app
    close_by alt+c
    e2e_expect_file "a first start in $folder writes the template" "$E2E_DATA/template.ini" "$APP_DIR/Setting.ini"
done

e2e_finish
