#!/usr/bin/env bash
# A screen reader moving through the inputs by character, word, sentence and line must never hang the
# program: every text of the window is asked over AT-SPI for the item at, before and after every
# offset, with Japanese, kana, mixed and ASCII values, and then the window still answers a click.
# Usage: screen_reader_text.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

e2e_start_x
e2e_start_accessibility_bus

e2e_install plain worked-example.ini
e2e_start_app

# What the program answers a screen reader comes within seconds or never; the whole walk takes less than a minute.
timeout 240 "$E2E_PYTHON" "$E2E_LIB_DIR/atspi_text.py" tegaru-copy "$XSERVER_TIMEOUT" >"$E2E_TMP/answers" \
    2>"$E2E_TMP/atspi_text.log"
status=$?
asked=$(awk -F '\t' '$1 == "ok" || $1 == "FAIL"' "$E2E_TMP/answers")
[ -n "$asked" ] || e2e_abort "no text was asked" "$(cat "$E2E_TMP/atspi_text.log")"
while IFS=$'\t' read -r verdict name value found; do
    if [ "$verdict" = ok ]; then
        e2e_pass "$name holding $value answers every boundary query ($found)"
    else
        e2e_fail "$name holding $value answers every boundary query" "$found"
    fi
done <<<"$asked"
[ "$status" -eq 0 ] || e2e_fail "every query answered" "atspi_text.py ended with $status" \
    "$(cat "$E2E_TMP/atspi_text.log")"

# Every input that a screen reader can edit was asked, the drop-down list's edit too if it had one.
SpokenEdits=('なまえ（姓）' 'なまえ（名）' 'ふりがな（姓）' 'ふりがな（名）' 'フリガナ（姓）' 'フリガナ（名）' '〒（上3桁）'
    '〒（下4桁）' 'じゅーしょ（市町村・番地）' 'じゅーしょ（アパート名）' 'TEL（電話番号）' 'FAX（ファックス番号）'
    'e-mail1（メールアドレス１）' 'e-mail2（メールアドレス２）')
edits=$(awk -F '\t' '$1 == "held" { print $2 }' "$E2E_TMP/answers" | sort | tr '\n' ' ')
expected=$(printf "%s\n" "${SpokenEdits[@]}" | sort | tr "\n" " ")
e2e_expect_equal "all the edits were asked and edited" "$expected" "$edits"
held=$(awk -F '\t' '$1 == "held" && $2 == "なまえ（姓）" { print $3 }' "$E2E_TMP/answers")
e2e_expect_equal "NameE has its value back" "山田" "$held"

# Still answering: a click copies what the inputs hold.
e2e_expect_copy NameBitBtn "$(e2e_worked_example_copy NameBitBtn)"
e2e_finish
