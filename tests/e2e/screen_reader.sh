#!/usr/bin/env bash
# What a screen reader learns of the window over AT-SPI, the Linux accessibility bus: every control
# with a name, the inputs named after their row and part, the picture buttons after what they copy,
# the control that Tab reaches, the hint when a number does not fit, and the announcement of a copy.
# Usage: screen_reader.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

e2e_start_x
e2e_start_accessibility_bus

e2e_install plain worked-example.ini
e2e_start_app

# Sets TREE to what the bus tells of the program now.
read_tree()
{
    TREE=$("$E2E_PYTHON" "$E2E_LIB_DIR/atspi_tree.py" tegaru-copy "$XSERVER_TIMEOUT" 2>"$E2E_TMP/atspi_tree.log") ||
        e2e_abort "the program is not on the accessibility bus" "$(cat "$E2E_TMP/atspi_tree.log")"
}

# expect_heard WHAT ROLE NAME DESCRIPTION [FOCUS]: an object of TREE is so.
expect_heard()
{
    local line=$2$'\t'$3$'\t'$4
    [ $# -lt 5 ] || line+=$'\t'$5
    if grep -qxF -e "$line" -e "$line"$'\t-' -e "$line"$'\tfocused' <<<"$TREE"; then
        e2e_pass "$1"
    else
        e2e_fail "$1" "expected: $(tr '\t' '|' <<<"$line")" "heard:" "$(tr '\t' '|' <<<"$TREE")"
    fi
}

read_tree
expect_heard "the window by its title" frame 'てがるコピー帳' ''
expect_heard "NameE as the family name, focused at start" text 'なまえ（姓）' '' focused
expect_heard "ANE with its limit" text '〒（上3桁）' '半角3文字（全角1文字）まで入力できます'
expect_heard "a picture button by what it copies" 'push button' '市町村・番地とアパート名をコピー' \
    'コピー元: じゅーしょ（市町村・番地）、じゅーしょ（アパート名）'
expect_heard "a captioned button by its caption" 'push button' '〒' '郵便番号（７桁）をコピー'
expect_heard "the close button without its access key" 'push button' '閉じる' 'アプリケーションを終了'

unnamed=$(awk -F '\t' '($1 == "text" || $1 == "push button" || $1 == "combo box") && $2 == ""' <<<"$TREE")
e2e_expect_equal "no input or button is without a name" "" "$unnamed"
for role in text 'push button'; do
    duplicates=$(awk -F '\t' -v role="$role" '$1 == role { print $2 }' <<<"$TREE" | sort | uniq -d)
    e2e_expect_equal "no two objects of role $role share a name" "" "$duplicates"
done

# A flat review meets the menu bar, then the rows as they are seen: each row's button or label, its
# inputs and its picture buttons, 保存 and 閉じる where they stand. Tab keeps to the inputs all the same.
menu_line=$(grep -n -m 1 '^menu bar' <<<"$TREE" | cut -d : -f 1)
client_line=$(grep -n -m 1 '^filler' <<<"$TREE" | cut -d : -f 1)
if [ -n "$menu_line" ] && [ -n "$client_line" ] && [ "$menu_line" -lt "$client_line" ]; then
    e2e_pass "the menu bar comes before the rows"
else
    e2e_fail "the menu bar comes before the rows" "$(tr '\t' '|' <<<"$TREE")"
fi
read_rows=$(awk -F '\t' 'client { print $1 } $1 == "filler" { client = 1 }' <<<"$TREE")
layout_rows=$(e2e_rows layout.tsv | awk -F '\t' '{
    if ($1 ~ /^Label/) print "label"
    else if ($1 ~ /CB$/) print "combo box"
    else if ($1 ~ /(SB|Btn)$/) print "push button"
    else print "text" }')
e2e_expect_equal "the controls come in the order of the rows" "$layout_rows" "$read_rows"
names="|$(awk -F '\t' 'client { print $2 } $1 == "filler" { client = 1 }' <<<"$TREE" | paste -s -d '|')|"
for row in 'なまえ|なまえ（姓）|姓をコピー|なまえ（名）|名をコピー' \
    '〒|〒（上3桁）|郵便番号（前３桁）をコピー|-|〒（下4桁）|郵便番号（後４桁）をコピー' \
    '市町村・番地|じゅーしょ（市町村・番地）|住所１をコピー|市町村・番地とアパート名をコピー' \
    'TEL|TEL（電話番号）|保存' 'FAX|FAX（ファックス番号）|閉じる'; do
    if [[ $names == *"|$row|"* ]]; then
        e2e_pass "a row read as seen: $row"
    else
        e2e_fail "a row read as seen: $row" "read: $names"
    fi
done

# Tab moves the focus, and the bus says where it went.
name2_focused() { read_tree && grep -qxF "text	なまえ（名）		focused" <<<"$TREE"; }
xdotool key Tab
e2e_wait_for name2_focused
expect_heard "Tab reaches Name2E" text 'なまえ（名）' '' focused

# A fourth digit in ANE is left out, and the hint that says so reaches the bus too.
hint_heard() { read_tree && grep -q "^notification" <<<"$TREE"; }
xdotool key Tab Tab Tab Tab Tab ctrl+a 1 2 3 4
e2e_wait_for hint_heard
expect_heard "the hint when ANE is full" notification '半角3文字（全角1文字）まで入力できます' ''

# A copy is announced: a notification that starts showing, which Orca speaks, naming what was copied.
"$E2E_PYTHON" "$E2E_LIB_DIR/atspi_events.py" tegaru-copy object:state-changed:showing 30 >"$E2E_TMP/events.log" 2>&1 &
E2E_PIDS+=("$!")
e2e_wait_for grep -qx listening "$E2E_TMP/events.log" || e2e_abort "no AT-SPI listener" "$(cat "$E2E_TMP/events.log")"
announced=$'object:state-changed:showing\tnotification\t「山田 花子」をコピーしました\t1'
e2e_click NameBitBtn
e2e_wait_for grep -qF "$announced"$'\t' "$E2E_TMP/events.log"
if grep -qF "$announced"$'\t' "$E2E_TMP/events.log"; then
    e2e_pass "a copy is announced as a notification"
else
    e2e_fail "a copy is announced as a notification" "heard:" "$(cat "$E2E_TMP/events.log")"
fi
# And its mark goes again, leaving the tree as it was.
mark_gone() { read_tree && ! grep -q $'^notification\t.*をコピーしました\t' <<<"$TREE"; }
e2e_wait_for mark_gone
if mark_gone; then
    e2e_pass "the mark is gone after a moment"
else
    e2e_fail "the mark is gone after a moment" "$(grep '^notification' <<<"$TREE")"
fi

# With the paste mode on and no window to paste into, the note that says so is announced as well.
announced=$'object:state-changed:showing\tnotification\t前のウィンドウがわかりません。貼り付けずにコピーだけしました\t1'
e2e_menu_keys TelBitBtn p
e2e_wait_for grep -q PasteOnClick=1 "$APP_DIR/Setting.ini" || e2e_abort "the paste mode was not switched on"
e2e_click TelBitBtn
e2e_wait_for grep -qF "$announced"$'\t' "$E2E_TMP/events.log"
if grep -qF "$announced"$'\t' "$E2E_TMP/events.log"; then
    e2e_pass "a note that nothing was pasted is announced"
else
    e2e_fail "a note that nothing was pasted is announced" "heard:" "$(cat "$E2E_TMP/events.log")"
fi

e2e_finish
