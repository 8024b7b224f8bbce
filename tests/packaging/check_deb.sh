#!/usr/bin/env bash
# Builds the Debian package from the build with cpack and checks what it holds: everything under
# /usr, the program and its clipboard helper, a desktop entry that starts it by its full path, the
# metainfo, the icons, the copyright with the licence of LICENSE, its Depends and Recommends; and that
# lintian finds no error in it.
# Usage: check_deb.sh BUILD_DIR APP_ID HOMEPAGE
set -euo pipefail
build=$1 id=$2 homepage=$3
licence=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/LICENSE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
pass() { passed=$((passed + 1)); echo "ok - $1"; }
fail() {
    failed=$((failed + 1))
    echo "FAIL - $1"
    shift
    [ $# -eq 0 ] || printf '    %s\n' "$@"
}
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    fail "cpack builds the package" "$(cat "$work/cpack.log")"
    echo "$passed passed, $failed failed"
    exit 1
fi
deb=$(echo "$work"/out/tegaru-copy_*.deb)
[ -f "$deb" ] || { fail "the package is named tegaru-copy_VERSION_ARCH.deb" "$(ls "$work/out")"; exit 1; }
pass "cpack builds $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
# The names of a relation field, without versions and alternatives.
names() { field "$1" | tr ',|' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u; }

check "Package is tegaru-copy" test "$(field Package)" = tegaru-copy
check "Architecture is $(dpkg --print-architecture)" test "$(field Architecture)" = "$(dpkg --print-architecture)"
check "Homepage is $homepage" test "$(field Homepage)" = "$homepage"
# From dpkg-shlibdeps: the libraries it links. By hand: what it loads or opens by name.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libicu72 libxcb1 libxcb-xtest0 libxcb-xkb1 \
    qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic fonts-motoya-l-maruberi fonts-liberation; do
    check "Depends on $package" grep -qx "$package" <(names Depends)
done
# QtNetwork would bring Kerberos and libproxy into every start: the single-instance guard does without.
check "Depends on no libqt6network6" test -z "$(names Depends | grep -x libqt6network6 || true)"
check "Recommends skkdic-extra" grep -qx skkdic-extra <(names Recommends)

outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' || true)
check "everything is under /usr" test -z "$outside"
dpkg -x "$deb" "$work/root"
usr=$work/root/usr
check "/usr/bin/tegaru-copy is a program" test -x "$usr/bin/tegaru-copy"
# Where the program looks for it, beside bin/: it keeps the last copy on the clipboard after the exit.
check "the clipboard helper is a program in /usr/libexec/tegaru-copy" \
    test -x "$usr/libexec/tegaru-copy/tegaru-clipboard-keeper"
entry=$usr/share/applications/$id.desktop
check "the desktop entry is valid" desktop-file-validate "$entry"
check "the desktop entry starts /usr/bin/tegaru-copy" grep -qx 'Exec=/usr/bin/tegaru-copy' "$entry"
# Qt names the window's class after the program's file name.
check "the desktop entry names the window class" grep -qx 'StartupWMClass=tegaru-copy' "$entry"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$entry"
quiet() { "$@" >/dev/null; }
check "the metainfo is valid" quiet appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml"
check "the metainfo names the home page" grep -qF "<url type=\"homepage\">$homepage</url>" \
    "$usr/share/metainfo/$id.metainfo.xml"
check "the metainfo names the licence" grep -qF '<project_license>MIT</project_license>' \
    "$usr/share/metainfo/$id.metainfo.xml"
for size in 32 64 128 256; do
    check "the icon of $size pixels" test -f "$usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
copyright=$usr/share/doc/tegaru-copy/copyright
check "the copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "the copyright file names the holder of LICENSE" \
    grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' "$licence")" "$copyright"
check "the copyright file's licence is MIT" grep -qx 'License: MIT' "$copyright"
# The terms as the copyright file carries them, unfolded: the leading space off, " ." a blank line;
# and as LICENSE has them, after its copyright line.
copyright_terms() { sed -n '/^License: MIT$/,/^$/{/^ /p}' "$copyright" | sed 's/^ //; s/^\.$//'; }
licence_terms() { sed '1,/^Copyright (c) /d' "$licence" | sed '1{/^$/d}'; }
copyright_terms >"$work/copyright-terms"
licence_terms >"$work/licence-terms"
check "the copyright file carries the terms of LICENSE word for word" \
    diff "$work/licence-terms" "$work/copyright-terms"
check "the changelog names this version" \
    bash -c "zcat '$usr/share/doc/tegaru-copy/changelog.gz' | head -n 1 | grep -qF '($(field Version))'"
check "the manual page reads without warnings" \
    bash -c "! man --warnings -l '$usr/share/man/man1/tegaru-copy.1.gz' 2>&1 >/dev/null | grep -q ."

if command -v lintian >/dev/null; then
    # lintian warns when run as root, which CI does.
    lintian --pedantic --display-level '>=pedantic' "$deb" >"$work/lintian.log" 2>&1 || true
    grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/# lintian: /'
    if grep -q '^E:' "$work/lintian.log"; then
        fail "lintian finds no error" "$(grep '^E:' "$work/lintian.log")"
    else
        pass "lintian finds no error"
    fi
else
    echo "skipped - lintian is not installed (scripts/install-deps --test installs it)"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
