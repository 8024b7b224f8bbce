#!/usr/bin/env bash
# Where Setting.ini lives, seen from outside: a value saved through the window and read back after a
# restart, with the file where the copy keeps it. A portable copy keeps it beside itself; a per-user
# install (cmake --install --prefix ~/.local) in ~/.config/tegaru-copy/, unless an older install left
# one beside the program; a system install started by an ordinary user in that user's ~/.config. A copy
# in a folder whose name is not UTF-8 cannot name its file: it says so, refuses to save, and leaves the
# Setting.ini of the working directory as it was.
# Usage: settings_places.sh PATH_OF_TEGARU_COPY BUILD_DIR
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
E2E_BINARY=$1
BUILD_DIR=$2
Title='てがるコピー帳'
# A folder named ソ表 in Shift-JIS, as a Windows archive unpacks; and the name Qt would decode it to.
ShiftJis=$'\x83\x5c\x95\x5c'
StandIn=$'\xef\xbf\xbd\x5c\xef\xbf\xbd\x5c'
ConfigFile=$XDG_CONFIG_HOME/tegaru-copy/Setting.ini

# The Name key's value as stored, in code page 932.
name_in()
{
    LC_ALL=C sed -n 's/^[[:blank:]]*Name[[:blank:]]*=[[:blank:]]*//p' "$1" | tr -d '\r'
}

cp932()
{
    printf '%s' "$1" | iconv -f UTF-8 -t CP932
}

# launch PROGRAM [COMMAND PREFIX...]: starts it from the folder work/.
launch()
{
    local program=$1
    shift
    (cd "$E2E_TMP/work" && exec "$@" "$program" >"$E2E_TMP/app.log" 2>&1 </dev/null) &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

# start_program PROGRAM [COMMAND PREFIX...]: launches it and waits for its window.
start_program()
{
    launch "$@"
    APP_WIN=$(e2e_find_window "$Title")
    [ -n "$APP_WIN" ] || e2e_abort "the window $Title did not appear"
    e2e_wait_for e2e_active_window_is "$APP_WIN" || e2e_abort "the window $Title did not get the focus"
}

close_program()
{
    xdotool key alt+c
    e2e_wait_for_exit || e2e_abort "the program did not end on Alt+C"
}

# save_and_reload WHAT PROGRAM FILE VALUE [COMMAND PREFIX...]: saves VALUE as Name through the window,
# restarts, and expects the window to show it and FILE to hold it.
save_and_reload()
{
    local what=$1 program=$2 file=$3 value=$4
    shift 4
    start_program "$program" "$@"
    e2e_replace_text NameE "$value"
    xdotool key Return
    e2e_dismiss_box 'お知らせ' || e2e_fail "$what: saving confirms in a box お知らせ"
    close_program
    start_program "$program" "$@"
    e2e_expect_copy NameSB "$value"
    close_program
    if [ -f "$file" ] && [ "$(name_in "$file")" = "$(cp932 "$value")" ]; then
        e2e_pass "$what: the value is saved in ${file#"$E2E_TMP"/}"
    else
        e2e_fail "$what: the value is saved in ${file#"$E2E_TMP"/}" "$(find "$E2E_TMP" -name Setting.ini)"
    fi
}

# Files in FOLDER other than the program.
others_in()
{
    find "$1" -mindepth 1 -maxdepth 1 ! -name tegaru-copy -printf '%f\n'
}

mode_of()
{
    stat -c %a "$1"
}

e2e_start_x '能登佐藤表ソ'
mkdir -p "$E2E_TMP/work"
cp "$E2E_DATA/worked-example.ini" "$E2E_TMP/work/Setting.ini"

# ---- a portable copy: the program alone in a folder
e2e_install portable
save_and_reload "portable copy" "$APP_DIR/tegaru-copy" "$APP_DIR/Setting.ini" '能登'
e2e_expect_equal "portable copy: nothing in the config folder" "" "$(ls -A "$XDG_CONFIG_HOME" 2>/dev/null)"

# ---- a per-user install
cmake --install "$BUILD_DIR" --prefix "$HOME/.local" >"$E2E_TMP/install.log" 2>&1 ||
    e2e_abort "cmake --install failed" "$(cat "$E2E_TMP/install.log")"
entry=$(echo "$HOME"/.local/share/applications/*.desktop)
e2e_expect_equal "per-user install: the menu starts the program by its full path" \
    "Exec=$HOME/.local/bin/tegaru-copy" "$(grep '^Exec=' "$entry")"
start_program "$HOME/.local/bin/tegaru-copy"
# The desktop groups the window under its menu entry by this class.
e2e_expect_equal "per-user install: the window's class is the desktop entry's StartupWMClass" \
    "WM_CLASS(STRING) = \"tegaru-copy\", \"$(sed -n 's/^StartupWMClass=//p' "$entry")\"" \
    "$(xprop -id "$APP_WIN" WM_CLASS)"
close_program
save_and_reload "per-user install" "$HOME/.local/bin/tegaru-copy" "$ConfigFile" '佐藤'
e2e_expect_equal "per-user install: nothing written beside the program" "" "$(others_in "$HOME/.local/bin")"
e2e_expect_equal "per-user install: the config folder is its owner's alone" 700 \
    "$(mode_of "$XDG_CONFIG_HOME/tegaru-copy")"

# An older per-user install kept Setting.ini beside the program: that file stays in use.
cp "$ConfigFile" "$E2E_TMP/config-before"
cp "$E2E_DATA/worked-example.ini" "$HOME/.local/bin/Setting.ini"
save_and_reload "per-user install with an older install's file" "$HOME/.local/bin/tegaru-copy" \
    "$HOME/.local/bin/Setting.ini" '表ソ'
e2e_expect_file "per-user install with an older install's file: the config folder's file is untouched" \
    "$E2E_TMP/config-before" "$ConfigFile"

# ---- a system install, started by an ordinary user
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "skipped - a system install started by an ordinary user: needs root and setpriv to switch users"
else
    # nobody must reach the program and the X server, and own a home and a runtime folder.
    chmod 755 "$E2E_TMP"
    cmake --install "$BUILD_DIR" --prefix "$E2E_TMP/system/usr" >"$E2E_TMP/install.log" 2>&1 ||
        e2e_abort "cmake --install failed" "$(cat "$E2E_TMP/install.log")"
    user_home=$E2E_TMP/nobody
    mkdir -p "$user_home" "$E2E_TMP/nobody-runtime"
    chown 65534:65534 "$user_home" "$E2E_TMP/nobody-runtime"
    chmod 700 "$user_home" "$E2E_TMP/nobody-runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME
        -u XDG_DATA_HOME "HOME=$user_home" "XDG_RUNTIME_DIR=$E2E_TMP/nobody-runtime")
    save_and_reload "system install" "$E2E_TMP/system/usr/bin/tegaru-copy" \
        "$user_home/.config/tegaru-copy/Setting.ini" '能登' "${as_user[@]}"
    e2e_expect_equal "system install: the user owns the file" 65534 \
        "$(stat -c %u "$user_home/.config/tegaru-copy/Setting.ini")"
    e2e_expect_equal "system install: nothing written beside the program" "" \
        "$(others_in "$E2E_TMP/system/usr/bin")"
    # Root, too, keeps its settings in its own config folder.
    save_and_reload "system install started by root" "$E2E_TMP/system/usr/bin/tegaru-copy" "$ConfigFile" '佐藤'
    e2e_expect_equal "system install started by root: nothing written beside the program" "" \
        "$(others_in "$E2E_TMP/system/usr/bin")"
fi

# ---- a folder whose name is not UTF-8
# Someone else's Setting.ini in the working directory, and one in a folder of the name Qt decodes to.
mkdir -p "$E2E_TMP/$StandIn"
cp "$E2E_DATA/worked-example.ini" "$E2E_TMP/$StandIn/Setting.ini"
e2e_install "$ShiftJis"
launch "$APP_DIR/tegaru-copy"
# The warning comes while the window is made, before it is shown.
if e2e_dismiss_box '警告'; then
    e2e_pass "undecodable folder: a warning at the start"
else
    e2e_fail "undecodable folder: a warning at the start"
fi
APP_WIN=$(e2e_find_window "$Title")
[ -n "$APP_WIN" ] || e2e_abort "the window $Title did not appear after the warning"
e2e_wait_for e2e_active_window_is "$APP_WIN" || e2e_abort "the window did not get the focus after the warning"
e2e_replace_text NameE '能登'
xdotool key Return
if e2e_dismiss_box tegaru-copy; then
    e2e_pass "undecodable folder: Save refuses with a message"
else
    e2e_fail "undecodable folder: Save refuses with a message"
fi
close_program
e2e_expect_file "undecodable folder: the working directory's Setting.ini is untouched" \
    "$E2E_DATA/worked-example.ini" "$E2E_TMP/work/Setting.ini"
e2e_expect_file "undecodable folder: the stand-in folder's Setting.ini is untouched" \
    "$E2E_DATA/worked-example.ini" "$E2E_TMP/$StandIn/Setting.ini"
e2e_expect_equal "undecodable folder: nothing written beside the program" "" "$(others_in "$APP_DIR")"
e2e_expect_equal "undecodable folder: nothing else written in the working directory" Setting.ini \
    "$(ls -A "$E2E_TMP/work")"

# An installed copy needs no name of its folder: its file is in the config folder.
mkdir -p "$E2E_TMP/$ShiftJis/bin"
cp "$E2E_BINARY" "$E2E_TMP/$ShiftJis/bin/tegaru-copy"
save_and_reload "installed under an undecodable folder" "$E2E_TMP/$ShiftJis/bin/tegaru-copy" "$ConfigFile" '表ソ'

e2e_finish
