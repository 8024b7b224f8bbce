# Shared by the end-to-end tests and scripts/screenshot: a private X server with a window manager, the
# program copied into a scratch folder of its own, real pointer and key events through XTEST, and the
# clipboard read by another client. Source it, set E2E_BINARY, and everything started here is ended
# when the sourcing script exits, however it exits.

# shellcheck disable=SC2034 # APP_* and the sizes are for the scripts that source this file
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_DATA=$(cd "$E2E_LIB_DIR/../data" && pwd)
# shellcheck source=tests/e2e/xserver.sh
source "$E2E_LIB_DIR/xserver.sh"

E2E_PASSED=0
E2E_FAILED=0
# What the scripts start besides the X server and the window manager; a negative number is a group.
E2E_PIDS=()

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tegaru-e2e.XXXXXX")
xserver_isolate "$E2E_TMP"

readonly ClientWidth=353 ClientHeight=350 ScreenWidth=1024 ScreenHeight=768

# e2e_rows FILE: the rows of a table in tests/data, one a line, without its comment lines.
e2e_rows()
{
    grep -v -e '^#' -e '^$' "$E2E_DATA/$1"
}

# Client-area rectangles ("left top width height") of the controls by name, from the tests' own table.
declare -A E2E_CONTROLS=()
e2e_read_layout()
{
    local name left top width height
    while IFS=$'\t' read -r name left top width height _; do
        E2E_CONTROLS[$name]="$left $top $width $height"
    done < <(e2e_rows layout.tsv)
}
e2e_read_layout

# e2e_worked_example_copy BUTTON: what BUTTON copies when the program holds worked-example.ini.
e2e_worked_example_copy()
{
    e2e_rows worked-example-copies.tsv | awk -F '\t' -v button="$1" '$1 == button { print $2 }'
}

e2e_cleanup()
{
    local i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill -TERM -- "${E2E_PIDS[i]}" 2>/dev/null
    done
    for i in "${E2E_PIDS[@]}"; do
        wait "${i#-}" 2>/dev/null
    done
    xserver_stop
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
# A signal must end the script through its EXIT trap too.
trap 'exit 130' INT TERM HUP

e2e_forget()
{
    local kept=() pid
    for pid in "${E2E_PIDS[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    E2E_PIDS=("${kept[@]}")
}

# ---- reporting

e2e_pass()
{
    E2E_PASSED=$((E2E_PASSED + 1))
    printf 'ok - %s\n' "$1"
}

# e2e_fail WHAT [DETAIL...]
e2e_fail()
{
    E2E_FAILED=$((E2E_FAILED + 1))
    printf 'FAIL - %s\n' "$1"
    shift
    [ $# -eq 0 ] || printf '%s\n' "$@" | sed 's/^/    /'
}

e2e_finish()
{
    printf '%d passed, %d failed\n' "$E2E_PASSED" "$E2E_FAILED"
    [ "$E2E_FAILED" -eq 0 ] && exit 0
    exit 1
}

# For a step without which the rest cannot run.
e2e_abort()
{
    e2e_fail "$@"
    if [ -s "$E2E_TMP/app.log" ]; then
        echo '    the program printed:'
        sed 's/^/        /' "$E2E_TMP/app.log"
    fi
    e2e_finish
}

e2e_skip()
{
    printf 'skipped - %s\n' "$1"
    printf '%d passed, %d failed, 1 skipped\n' "$E2E_PASSED" "$E2E_FAILED"
    exit 77
}

e2e_show()
{
    printf "'%s' (%s)" "$1" "$(printf '%s' "$1" | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
}

# e2e_expect_equal WHAT EXPECTED GOT
e2e_expect_equal()
{
    if [ "$2" = "$3" ]; then
        e2e_pass "$1"
    else
        e2e_fail "$1" "expected: $(e2e_show "$2")" "got:      $(e2e_show "$3")"
    fi
}

# e2e_expect_file WHAT EXPECTED_FILE GOT_FILE: byte for byte.
e2e_expect_file()
{
    if cmp -s "$2" "$3"; then
        e2e_pass "$1"
    else
        e2e_fail "$1" "$(cmp "$2" "$3" 2>&1 | sed "s|$E2E_TMP/||g")" \
            "read as code page 932, expected (<) and got (>):" \
            "$(diff <(e2e_readable "$2") <(e2e_readable "$3"))"
    fi
}

e2e_readable()
{
    iconv -c -f CP932 -t UTF-8 "$1" | sed 's/\r$/\\r/'
}

# ---- waiting

# e2e_wait_for COMMAND...: polls until COMMAND succeeds; fails after XSERVER_TIMEOUT seconds.
e2e_wait_for()
{
    xserver_wait_for "$@"
}

e2e_active_window_is()
{
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Prints the id of the visible window titled exactly TITLE once it exists.
e2e_find_window()
{
    timeout "$XSERVER_TIMEOUT" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

e2e_window_gone()
{
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# ---- the X server

# Gives each character of TEXT a key of its own before any client starts. Left to itself, xdotool type
# maps a spare key for every such character and unmaps it at once, and both the program and the window
# manager lose key and button events to a keymap that changes under them.
e2e_load_keymap()
{
    local text=$1 keymap=$E2E_TMP/keymap.xkb i
    local spare=(FK13 FK14 FK15 FK16 FK17 FK18 FK19 FK20 FK21 FK22 FK23 FK24)
    ((${#text} <= ${#spare[@]})) || e2e_abort "at most ${#spare[@]} characters can have keys of their own"
    {
        echo 'xkb_keymap {'
        echo '    xkb_keycodes { include "evdev+aliases(qwerty)" };'
        echo '    xkb_types { include "complete" };'
        echo '    xkb_compat { include "complete" };'
        echo '    xkb_symbols {'
        echo '        include "pc+us+inet(evdev)"'
        for ((i = 0; i < ${#text}; i++)); do
            printf '        override key <%s> { [ U%04X ] };\n' "${spare[i]}" "'${text:i:1}"
        done
        echo '    };'
        echo '};'
    } >"$keymap"
    xkbcomp -w 0 "$keymap" "$DISPLAY" >"$E2E_TMP/xkbcomp.log" 2>&1 ||
        e2e_abort "xkbcomp refused the keymap" "$(cat "$E2E_TMP/xkbcomp.log")"
}

# e2e_start_x [TYPED_TEXT]: starts Xvfb on a free display and openbox on it, and exports DISPLAY.
# The tests type the characters of TYPED_TEXT.
e2e_start_x()
{
    command -v openbox >/dev/null ||
        e2e_abort "openbox is not installed; the focus and stacking checks need a window manager"
    xserver_start_xvfb "$E2E_TMP" "$ScreenWidth" "$ScreenHeight" ||
        e2e_abort "Xvfb did not start" "$(cat "$E2E_TMP/xvfb.log")"
    # Before any other client: the window manager and the program must never see the keymap change.
    [ -z "${1:-}" ] || e2e_load_keymap "$1"
    xserver_start_openbox "$E2E_TMP" || e2e_abort "openbox did not start" "$(cat "$E2E_TMP/openbox.log")"
}

# ---- the program

# e2e_install FOLDER [FIXTURE]: a fresh folder holding the program and, if given, the fixture of
# tests/data as its Setting.ini; sets APP_DIR. The helper that keeps the last copy on the clipboard
# goes beside the program, as it is installed, when E2E_KEEPER names it.
e2e_install()
{
    APP_DIR=$E2E_TMP/$1
    rm -rf "$APP_DIR"
    mkdir -p "$APP_DIR"
    cp "$E2E_BINARY" "$APP_DIR/tegaru-copy"
    if [ -n "${E2E_KEEPER:-}" ]; then
        cp "$E2E_KEEPER" "$APP_DIR/tegaru-clipboard-keeper"
    fi
    if [ $# -ge 2 ]; then
        cp "$E2E_DATA/$2" "$APP_DIR/Setting.ini"
    fi
}

# Starts the program installed by e2e_install and waits until its window has the focus; sets APP_PID
# and APP_WIN.
e2e_start_app()
{
    "$APP_DIR/tegaru-copy" >"$E2E_TMP/app.log" 2>&1 </dev/null &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    APP_WIN=$(e2e_find_window 'てがるコピー帳')
    [ -n "$APP_WIN" ] || e2e_abort "the window てがるコピー帳 did not appear"
    e2e_wait_for e2e_active_window_is "$APP_WIN" || e2e_abort "the window てがるコピー帳 did not get the focus"
}

# Sets APP_X, APP_Y (the window's origin on the screen), APP_WIDTH, APP_HEIGHT and APP_MENU, the height
# of the menu bar above the client area.
e2e_read_geometry()
{
    local line
    # Not xdotool getwindowgeometry: under a reparenting window manager it adds the frame twice.
    while read -r line; do
        case $line in
        "Absolute upper-left X:"*) APP_X=${line##* } ;;
        "Absolute upper-left Y:"*) APP_Y=${line##* } ;;
        "Width:"*) APP_WIDTH=${line##* } ;;
        "Height:"*) APP_HEIGHT=${line##* } ;;
        esac
    done < <(xwininfo -id "$APP_WIN")
    APP_MENU=$((APP_HEIGHT - ClientHeight))
}

# An ended child stays a zombie until it is waited for, and kill -0 still finds it.
e2e_app_ended()
{
    local stat
    stat=$(cat "/proc/$APP_PID/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    [ "${stat:0:1}" = Z ]
}

# Waits for the program to end and sets APP_STATUS to its exit code.
e2e_wait_for_exit()
{
    e2e_wait_for e2e_app_ended || return 1
    wait "$APP_PID"
    APP_STATUS=$?
    e2e_forget "$APP_PID"
}

# Clicks the centre of a control of E2E_CONTROLS, then parks the pointer off the window, so that
# no tooltip lies over the next control.
e2e_click()
{
    local left top width height
    [ -n "${E2E_CONTROLS[$1]:-}" ] || e2e_abort "layout.tsv has no control $1"
    read -r left top width height <<<"${E2E_CONTROLS[$1]}"
    e2e_read_geometry
    xdotool mousemove $((APP_X + left + width / 2)) $((APP_Y + APP_MENU + top + height / 2)) click 1 \
        mousemove $((ScreenWidth - 1)) $((ScreenHeight - 1))
}

# How many windows of the program are shown: one more while a menu is open.
e2e_app_windows()
{
    xdotool search --onlyvisible --classname tegaru-copy 2>/dev/null | wc -l
}

e2e_app_windows_more_than()
{
    (($(e2e_app_windows) > $1))
}

# e2e_menu_keys CONTROL KEYS...: opens the menu of CONTROL with a right click and presses the keys in
# it, one after the other, then parks the pointer off the window.
e2e_menu_keys()
{
    local control=$1 left top width height shown
    shift
    [ -n "${E2E_CONTROLS[$control]:-}" ] || e2e_abort "layout.tsv has no control $control"
    read -r left top width height <<<"${E2E_CONTROLS[$control]}"
    e2e_read_geometry
    shown=$(e2e_app_windows)
    xdotool mousemove $((APP_X + left + width / 2)) $((APP_Y + APP_MENU + top + height / 2)) click 3
    e2e_wait_for e2e_app_windows_more_than "$shown" || e2e_abort "the menu of $control did not open"
    xdotool key --delay 100 "$@"
    xdotool mousemove $((ScreenWidth - 1)) $((ScreenHeight - 1))
}

# e2e_replace_text INPUT TEXT: what a user does to overwrite an input, without saving.
e2e_replace_text()
{
    e2e_click "$1"
    xdotool key ctrl+a type -- "$2"
}

# Presses Return in the message box titled CAPTION; fails if no such box comes up.
e2e_dismiss_box()
{
    e2e_dismiss_box_by "$1" Return
}

# e2e_dismiss_box_by TITLE KEY: waits for the box TITLE to become active and answers it with KEY.
e2e_dismiss_box_by()
{
    local box
    box=$(e2e_find_window "$1")
    [ -n "$box" ] || return 1
    e2e_wait_for e2e_active_window_is "$box" || return 1
    xdotool key "$2"
    e2e_wait_for e2e_window_gone "$1"
}

# ---- the accessibility bus

# Debian's python3 has the AT-SPI bindings; a python of another installation may stand first in PATH.
E2E_PYTHON=/usr/bin/python3

# Starts a session bus of our own and the accessibility bus on it, and makes the program show itself
# there; skips the test where the bindings or the buses are missing. Call it after e2e_start_x.
e2e_start_accessibility_bus()
{
    "$E2E_PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_skip "python3-pyatspi is not installed"
    local tool
    for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed (at-spi2-core, dbus-daemon)"
    done
    # Each in a process group of its own, so that what they start ends with them.
    setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" \
        >"$E2E_TMP/dbus.log" 2>&1 </dev/null &
    E2E_PIDS+=("-$!")
    e2e_wait_for test -s "$E2E_TMP/bus" || e2e_skip "no D-Bus session bus can run here: $(cat "$E2E_TMP/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 </dev/null &
    E2E_PIDS+=("-$!")
    e2e_wait_for e2e_at_spi_running || e2e_skip "the accessibility bus did not start: $(cat "$E2E_TMP/atspi.log")"
    # Qt otherwise asks the desktop's settings whether a screen reader is on.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

e2e_at_spi_running()
{
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# ---- the clipboard, as another program sees it

# Sets CLIPBOARD_TEXT to what the clipboard holds, trailing line ends included; fails if nobody owns it.
e2e_clipboard_read()
{
    xclip -selection clipboard -o -t UTF8_STRING >"$E2E_TMP/clipboard" 2>/dev/null || return 1
    CLIPBOARD_TEXT=$(
        cat "$E2E_TMP/clipboard"
        echo .
    )
    CLIPBOARD_TEXT=${CLIPBOARD_TEXT%.}
}

e2e_clipboard_holds()
{
    e2e_clipboard_read && [ "$CLIPBOARD_TEXT" = "$1" ]
}

e2e_clipboard_changed_from()
{
    e2e_clipboard_read && [ "$CLIPBOARD_TEXT" != "$1" ]
}

e2e_clipboard_put()
{
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    e2e_wait_for e2e_clipboard_holds "$1"
}

# Whether the helper of the program in APP_DIR keeps a copy now.
e2e_keeper_runs()
{
    pgrep -f "^$APP_DIR/tegaru-clipboard-keeper " >/dev/null
}

# e2e_expect_copy BUTTON TEXT: the click must replace whatever the clipboard held by exactly TEXT.
e2e_expect_copy()
{
    e2e_clipboard_put old || e2e_abort "xclip could not put a text on the clipboard"
    e2e_click "$1"
    e2e_wait_for e2e_clipboard_changed_from old
    e2e_clipboard_read || CLIPBOARD_TEXT="<the clipboard has no owner>"
    e2e_expect_equal "$1 copies '$2'" "$2" "$CLIPBOARD_TEXT"
}
