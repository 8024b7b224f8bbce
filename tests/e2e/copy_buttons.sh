#!/usr/bin/env bash
# Every copy button, clicked with the mouse, puts its text on the clipboard, where another program
# reads it. Usage: copy_buttons.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

# Separators are ASCII (0x20, 0x2D), never their full-width look-alikes.
worked_example=(
    NameBitBtn '山田 花子'
    NameSB '山田'
    Name2SB '花子'
    NameRBitBtn 'やまだ はなこ'
    NameRSB 'やまだ'
    NameR2SB 'はなこ'
    NameREBitBtn 'ヤマダ ハナコ'
    NameRESB 'ヤマダ'
    NameRE2SB 'ハナコ'
    AddNoBitBtn '100-0005'
    AddNoSB '100'
    AddNo2SB '0005'
    AddBitBtn '東京都千代田区1-1 コーポ201'
    AddCBSB '東京都'
    AddSB '千代田区1-1'
    AddCBESB '東京都千代田区1-1'
    AddEESB '千代田区1-1コーポ201'
    Add2SB 'コーポ201'
    TelBitBtn '03-1234-5678'
    FAXBitBtn '03-1234-5679'
    EMailBitBtn 'hanako@example.jp'
    EMail2BitBtn 'yamada.hanako@example.com'
)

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
for ((i = 0; i < ${#worked_example[@]}; i += 2)); do
    e2e_expect_copy "${worked_example[i]}" "${worked_example[i + 1]}"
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
