#!/usr/bin/env bash
# The Windows packages under Wine, in a real X server with a window manager, as a user meets them: the
# installer installs silently, for the user alone; the installed program starts, shows its title,
# copies, saves into %APPDATA%\tegaru-copy in code page 932, and a second start brings the first window
# forward and ends; the uninstaller leaves Setting.ini. The portable zip, unpacked, keeps Setting.ini
# beside the program. Wine shares the clipboard with X, so xclip reads what the program copies.
# Usage: e2e.sh PACKAGE_DIR [SCREENSHOT_DIR]
#   PACKAGE_DIR     holds tegaru-copy-*-windows-x64.zip and tegaru-copy-*-windows-x64-setup.exe
#   SCREENSHOT_DIR  where the screen is saved at each step, to look at afterwards
# shellcheck disable=SC2317 # the checks are called through e2e_wait_for
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
Title='てがるコピー帳'
packages=$(cd "$1" && pwd)
shots=${2:-}
setup=$(find "$packages" -maxdepth 1 -name 'tegaru-copy-*-windows-x64-setup.exe' | head -n 1)
zip=$(find "$packages" -maxdepth 1 -name 'tegaru-copy-*-windows-x64.zip' | head -n 1)
{ [ -n "$setup" ] && [ -n "$zip" ]; } || e2e_abort "no Windows packages in $packages (scripts/package-windows makes them)"

# A prefix of this run's own, thrown away with it; nothing of Wine's own comes up (Mono, Gecko) or talks.
export WINEPREFIX=$E2E_TMP/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
# The packages must bring what they need: no DLL path or Qt variable from the tests' set-up.
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR WINEQT_FORCE_STDERR_LOGGING

wine_stop()
{
    wineserver --kill 2>/dev/null || true
    e2e_cleanup
}
trap wine_stop EXIT

screenshot()
{
    [ -z "$shots" ] || import -window root "$shots/$1.png" 2>/dev/null || true
}

# The Unix path of a Windows folder named by an environment variable of the prefix.
windows_folder()
{
    local path
    path=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    winepath -u "$path" 2>/dev/null
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\tegaru-copy'

registry_value()
{
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

# Starts a Windows program through Wine, sets APP_PID and waits for its window; APP_DIR is its folder.
start_windows_app()
{
    (cd "$APP_DIR" && exec wine "$1") >"$E2E_TMP/app.log" 2>&1 </dev/null &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    APP_WIN=$(e2e_find_window "$Title")
    if [ -z "$APP_WIN" ]; then
        screenshot no-window
        e2e_abort "the window $Title did not appear" "visible windows: $(visible_window_names)"
    fi
    e2e_wait_for e2e_active_window_is "$APP_WIN" || e2e_abort "the window $Title did not get the focus"
}

visible_window_names()
{
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        printf '[%s] ' "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

window_size()
{
    xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x
}

# Shown whole: mapped, and at its own size, not as the caption bar that Wine draws for a minimised
# window.
window_shown_at()
{
    window_viewable "$1" && [ "$(window_size "$1")" = "$2" ]
}

window_viewable()
{
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

window_not_viewable()
{
    ! window_viewable "$1"
}

file_gone()
{
    [ ! -e "$1" ]
}

# The value bytes of a key line of Setting.ini, with its line end.
key_value()
{
    LC_ALL=C sed -n "s/^$1[[:blank:]]*=[[:blank:]]*//p" "$2"
}

close_app()
{
    xdotool key alt+c
    if e2e_wait_for_exit; then
        e2e_expect_equal "$1: Alt+C ends the program with 0" 0 "$APP_STATUS"
    else
        e2e_fail "$1: Alt+C ends the program"
        kill "$APP_PID"
        e2e_wait_for_exit
    fi
}

XSERVER_TIMEOUT=30
e2e_start_x
wine wineboot --init >"$E2E_TMP/wineboot.log" 2>&1 || e2e_abort "Wine could not make its prefix" "$(cat "$E2E_TMP/wineboot.log")"
appdata=$(windows_folder APPDATA)
local_appdata=$(windows_folder LOCALAPPDATA)
{ [ -d "$appdata" ] && [ -d "$local_appdata" ]; } || e2e_abort "Wine names no %APPDATA% or %LOCALAPPDATA%"
installed=$local_appdata/Programs/tegaru-copy
settings=$appdata/tegaru-copy/Setting.ini
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/$Title.lnk"

# ---- the installer
if wine "$setup" /S >"$E2E_TMP/setup.log" 2>&1; then
    e2e_pass "the installer ends with 0 under /S"
else
    e2e_fail "the installer ends with 0 under /S" "$(cat "$E2E_TMP/setup.log")"
fi
[ -f "$installed/bin/tegaru-copy.exe" ] || e2e_abort "the installer put no tegaru-copy.exe into $installed/bin"
e2e_pass "the program is installed into %LOCALAPPDATA%\\Programs\\tegaru-copy\\bin"
if [ -f "$shortcut" ]; then
    e2e_pass "the Start menu has an entry $Title"
else
    e2e_fail "the Start menu has an entry $Title" "$(find "$appdata/Microsoft/Windows/Start Menu" 2>&1)"
fi
e2e_expect_equal "the user's list of apps offers the uninstaller" \
    "\"$(winepath -w "$installed" 2>/dev/null)\\uninstall.exe\" /S" "$(registry_value QuietUninstallString)"
[ ! -e "$appdata/tegaru-copy" ] || e2e_fail "installing made no settings" "$(ls -la "$appdata/tegaru-copy")"

# ---- the installed program
APP_DIR=$installed/bin
start_windows_app "$APP_DIR/tegaru-copy.exe"
e2e_pass "the installed program starts and shows its window titled $Title"
screenshot installed-first-start
e2e_expect_file "the first start writes the template into %APPDATA%\\tegaru-copy" "$E2E_DATA/template.ini" "$settings"
[ ! -e "$APP_DIR/Setting.ini" ] || e2e_fail "the installed program keeps nothing beside itself"

# Typed by pasting: xdotool's keys for kanji do not reach a Wine program.
for input in NameE:山田 Name2E:花子; do
    e2e_clipboard_put "${input#*:}" || e2e_abort "xclip could not put a text on the clipboard"
    e2e_click "${input%%:*}"
    xdotool key ctrl+a ctrl+v
done
e2e_expect_copy NameBitBtn "$(e2e_worked_example_copy NameBitBtn)"
# Enter in an input saves; the copy button clicked last holds the focus, so back into an input first.
e2e_click Name2E
xdotool key Return
if e2e_dismiss_box 'お知らせ'; then
    e2e_pass "Enter saves and confirms in a box お知らせ"
else
    screenshot save-box-missing
    e2e_fail "Enter saves and confirms in a box お知らせ"
fi
printf '\x8e\x52\x93\x63\r\n' >"$E2E_TMP/want"
key_value Name "$settings" >"$E2E_TMP/got"
e2e_expect_file "Setting.ini in %APPDATA% holds Name=山田 in code page 932" "$E2E_TMP/want" "$E2E_TMP/got"
printf '\x89\xd4\x8e\x71\r\n' >"$E2E_TMP/want"
key_value Name2 "$settings" >"$E2E_TMP/got"
e2e_expect_file "Setting.ini in %APPDATA% holds Name2=花子 in code page 932" "$E2E_TMP/want" "$E2E_TMP/got"
cp "$settings" "$E2E_TMP/saved.ini"

# A second start: the first window comes forward, the second start ends.
size=$(window_size "$APP_WIN")
xdotool windowminimize "$APP_WIN"
e2e_wait_for window_not_viewable "$APP_WIN" || e2e_abort "openbox did not minimise the window"
first=$APP_PID
(cd "$APP_DIR" && exec wine "$APP_DIR/tegaru-copy.exe") >"$E2E_TMP/second.log" 2>&1 </dev/null &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
if e2e_wait_for_exit; then
    e2e_expect_equal "a second start ends with 0" 0 "$APP_STATUS"
else
    e2e_fail "a second start ends"
fi
APP_PID=$first
if e2e_wait_for window_shown_at "$APP_WIN" "$size" && e2e_wait_for e2e_active_window_is "$APP_WIN"; then
    e2e_pass "a second start brings the first window forward"
else
    screenshot not-brought-forward
    e2e_fail "a second start brings the first window forward" "$(xwininfo -id "$APP_WIN" | grep 'Map State')" \
        "size $(window_size "$APP_WIN"), before minimising $size" \
        "active window $(xdotool getactivewindow 2>/dev/null), the program's $APP_WIN"
fi
e2e_expect_equal "one window is open" 1 "$(xdotool search --onlyvisible --name "^$Title\$" 2>/dev/null | wc -l)"
screenshot installed-brought-forward
close_app "installed"

# ---- the uninstaller: it copies itself away and goes on from there, so its end is seen in the files.
wine "$installed/uninstall.exe" /S >"$E2E_TMP/uninstall.log" 2>&1 || true
if e2e_wait_for file_gone "$installed"; then
    e2e_pass "the uninstaller removes the installed folder"
else
    e2e_fail "the uninstaller removes the installed folder" "$(find "$installed")"
fi
if e2e_wait_for file_gone "$shortcut"; then
    e2e_pass "the uninstaller removes the Start menu entry"
else
    e2e_fail "the uninstaller removes the Start menu entry"
fi
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    e2e_fail "the uninstaller leaves the user's list of apps"
else
    e2e_pass "the uninstaller leaves the user's list of apps"
fi
e2e_expect_file "uninstalling leaves Setting.ini in %APPDATA%" "$E2E_TMP/saved.ini" "$settings"

# ---- the portable zip, unpacked where the user may write
portable=$E2E_TMP/unpacked
mkdir -p "$portable"
(cd "$portable" && cmake -E tar xf "$zip") || e2e_abort "the zip did not unpack"
APP_DIR=$(find "$portable" -mindepth 1 -maxdepth 1 -type d | head -n 1)
if [ -f "$APP_DIR/読んでください.txt" ] && [ -f "$APP_DIR/LICENSE.txt" ]; then
    e2e_pass "the zip holds 読んでください.txt and LICENSE.txt beside the program"
else
    e2e_fail "the zip holds 読んでください.txt and LICENSE.txt beside the program" "$(ls "$APP_DIR")"
fi
start_windows_app "$APP_DIR/tegaru-copy.exe"
e2e_pass "the unpacked program starts and shows its window titled $Title"
screenshot portable-first-start
e2e_expect_file "the unpacked program keeps Setting.ini beside itself" "$E2E_DATA/template.ini" "$APP_DIR/Setting.ini"
close_app "unpacked"
e2e_expect_file "the unpacked program leaves %APPDATA%\\tegaru-copy alone" "$E2E_TMP/saved.ini" "$settings"

e2e_finish
