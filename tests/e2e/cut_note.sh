#!/usr/bin/env bash
# The note under an input that cut what was entered: screen readers hear it as it appears, and it
# keeps no click from the controls it lies over. Usage: cut_note.sh PATH_OF_TEGARU_COPY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1

e2e_start_x
e2e_start_accessibility_bus

e2e_install plain worked-example.ini
e2e_start_app

# What a screen reader is told as objects appear: Orca reads a notification that is shown, and keeps
# quiet about a tooltip unless the user asks for it.
# Appending, so that the file can be emptied under it.
"$E2E_PYTHON" "$E2E_LIB_DIR/atspi_events.py" tegaru-copy object:state-changed:showing 120 \
    >>"$E2E_TMP/events" 2>"$E2E_TMP/events.log" </dev/null &
E2E_PIDS+=("$!")
e2e_wait_for grep -qx listening "$E2E_TMP/events" || e2e_abort "no listener on the accessibility bus" \
    "$(cat "$E2E_TMP/events.log")"

# "半角13文字（全角6文字）まで入力できます", shown (1), at its place on the screen.
readonly Heard='^object:state-changed:showing	notification	半角[0-9]*文字（全角[0-9]*文字）まで入力できます	1	'
note_heard()
{
    grep -q "$Heard" "$E2E_TMP/events"
}

# cut_in_tel: fills TEL to its limit and types more digits, until the note is heard; sets NOTE to its
# extents on the screen ("x y width height").
cut_in_tel()
{
    : >"$E2E_TMP/events"
    e2e_click TelE
    xdotool key ctrl+a type 090-1234-5678
    # The bridge learns of the listener a moment after it registered; each cut shows the note anew.
    local deadline=$((SECONDS + XSERVER_TIMEOUT))
    while ! note_heard && ((SECONDS < deadline)); do
        xdotool key End 9
        sleep 0.5
    done
    NOTE=$(grep "$Heard" "$E2E_TMP/events" | tail -n 1 | cut -f 5)
}

cut_in_tel
if note_heard; then
    e2e_pass "the note is announced when it appears, as a notification"
else
    e2e_fail "the note is announced when it appears, as a notification" "heard:" "$(cat "$E2E_TMP/events")"
fi

# click_under CONTROL: clicks a point of CONTROL that the note covers; fails if it covers none.
click_under()
{
    local left top width height x y w h
    read -r left top width height <<<"${E2E_CONTROLS[$1]}"
    read -r x y w h <<<"$NOTE"
    e2e_read_geometry
    left=$((APP_X + left))
    top=$((APP_Y + APP_MENU + top))
    local fromX=$((left > x ? left : x)) toX=$((left + width < x + w ? left + width : x + w))
    local fromY=$((top > y ? top : y)) toY=$((top + height < y + h ? top + height : y + h))
    ((fromX + 2 < toX && fromY + 2 < toY)) || return 1
    xdotool mousemove $(((fromX + toX) / 2)) $(((fromY + toY) / 2)) click 1
}

# The fax number under the note takes the click, and the keys after it.
if click_under FaxE; then
    xdotool key ctrl+a type 050-1111-2222
    # With a screen reader's bus, Qt hands each key to it first and takes it back later, so a click
    # made after the keys can come before some of them: the copy waits until the input holds them all.
    fax_typed()
    {
        [ "$("$E2E_PYTHON" "$E2E_LIB_DIR/atspi_value.py" tegaru-copy 'FAX（ファックス番号）' 2>/dev/null)" = 050-1111-2222 ]
    }
    e2e_wait_for fax_typed
    e2e_expect_copy FAXBitBtn 050-1111-2222
else
    e2e_fail "the note lies over FaxE" "note at $NOTE, FaxE at ${E2E_CONTROLS[FaxE]}"
fi

# 閉じる under the note closes the window.
cut_in_tel
if click_under CloseBitBtn; then
    if e2e_wait_for_exit; then
        e2e_expect_equal "閉じる under the note closes the program" 0 "$APP_STATUS"
    else
        e2e_fail "閉じる under the note closes the program" "the program is still running"
    fi
else
    e2e_fail "the note lies over 閉じる" "note at $NOTE, CloseBitBtn at ${E2E_CONTROLS[CloseBitBtn]}"
fi

e2e_finish
