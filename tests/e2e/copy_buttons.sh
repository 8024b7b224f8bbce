#!/usr/bin/env bash
# Every copy button, clicked with the mouse, puts its text on the clipboard, where another program
# reads it. Usage: copy_buttons.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

# Only the family name, and no prefecture (AddCB=-1): separators stay, and an empty text still
# replaces what the clipboard held.
family_name_only=(
    NameBitBtn '山田 '
    NameRBitBtn ' '
    AddNoBitBtn '-'
    AddBitBtn ' '
    AddCBSB ''
    AddCBESB ''
    TelBitBtn ''
)

e2e_start_x '次郎'

# 表 and ソ end in the byte 0x5C, a path separator to code that splits code page 932 bytes naively.
e2e_install '表ソ' worked-example.ini
e2e_start_app
# Button, a tab, the text; the separators are ASCII (0x20, 0x2D), never their full-width look-alikes.
mapfile -t worked_example < <(e2e_rows worked-example-copies.tsv)
((${#worked_example[@]} > 0)) || e2e_abort "worked-example-copies.tsv has no rows"
for row in "${worked_example[@]}"; do
    e2e_expect_copy "${row%%$'\t'*}" "${row#*$'\t'}"
done

# A copy takes the inputs as they stand, not as they were loaded or saved.
e2e_replace_text Name2E '次郎'
e2e_expect_copy NameBitBtn '山田 次郎'
kill "$APP_PID"
e2e_wait_for_exit

e2e_install plain family-name-only.ini
e2e_start_app
for ((i = 0; i < ${#family_name_only[@]}; i += 2)); do
    e2e_expect_copy "${family_name_only[i]}" "${family_name_only[i + 1]}"
done

e2e_finish
