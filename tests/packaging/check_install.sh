#!/usr/bin/env bash
# Installs the build into a scratch prefix, as a user does with --prefix ~/.local, and checks that
# a desktop finds what it needs: the program, a valid desktop entry and metainfo naming the licence,
# and the icon in each size, every one a whole-number scaling of the 32 x 32 picture. One line per
# check made.
# Usage: check_install.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
passed=0
failed=0

# Runs one check and reports it: check WHAT COMMAND [ARGUMENT...]
check()
{
    local what=$1
    shift
    if "$@"; then
        echo "ok   - $what"
        passed=$((passed + 1))
    else
        echo "FAIL - $what"
        failed=$((failed + 1))
        return 1
    fi
}

# Runs a command and shows what it printed only if it fails.
quiet()
{
    local output
    output=$("$@" 2>&1) && return 0
    printf '%s\n' "$output" | sed 's/^/    /'
    return 1
}

measures()
{
    local got
    got=$(identify -format '%wx%h' "$1") || return 1
    [ "$got" = "$2x$2" ] || { echo "    it measures $got"; return 1; }
}

# Scaling the small picture by the same whole number must give exactly the large one.
scaled_from_base()
{
    local differing
    convert "$base" -scale "$2x$2" "$prefix/expected.png" || return 1
    differing=$(compare -metric AE "$prefix/expected.png" "$1" null: 2>&1)
    [ "$differing" = 0 ] || { echo "    $differing pixels differ"; return 1; }
}

quiet cmake --install "$build" --prefix "$prefix" || { echo "FAIL - cmake --install"; exit 1; }

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
check "bin/tegaru-copy is installed and executable" test -x "$prefix/bin/tegaru-copy"
check "its clipboard helper is installed in libexec/tegaru-copy" \
    test -x "$prefix/libexec/tegaru-copy/tegaru-clipboard-keeper"
check "desktop entry passes desktop-file-validate" quiet desktop-file-validate "$desktop"
check "metainfo passes appstreamcli validate --pedantic" quiet appstreamcli validate --no-net --pedantic "$metainfo"
check "metainfo names the licence" grep -qF '<project_license>MIT</project_license>' "$metainfo"
check "desktop entry has the Japanese name" grep -qx 'Name\[ja\]=てがるコピー帳' "$desktop"
check "desktop entry is in Utility" grep -qx 'Categories=Utility;' "$desktop"

base=$prefix/share/icons/hicolor/32x32/apps/$id.png
for size in 32 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    check "icon ${size}x${size} is installed" test -f "$icon" || continue
    check "icon ${size}x${size} measures $size x $size" measures "$icon" "$size"
    [ "$size" -eq 32 ] || check "icon ${size}x${size} is the 32 x 32 picture scaled up" scaled_from_base "$icon" "$size"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
