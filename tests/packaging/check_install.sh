#!/usr/bin/env bash
# Installs the build into a scratch prefix, as a user does with --prefix ~/.local, and checks that
# a desktop finds what it needs: the program, a valid desktop entry and metainfo, and the icon in
# each size, every one a whole-number scaling of the 32 x 32 picture.
# Usage: check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/tegaru-copy" ] || fail "bin/tegaru-copy missing"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || fail "metainfo: $(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml")"
grep -qx 'Name\[ja\]=てがるコピー帳' "$prefix/share/applications/$id.desktop" || fail "no Japanese name"
grep -qx 'Categories=Utility;' "$prefix/share/applications/$id.desktop" || fail "not in Utility"

base=$prefix/share/icons/hicolor/32x32/apps/$id.png
for size in 32 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || { fail "icon $size missing"; continue; }
    got=$(identify -format '%wx%h' "$icon")
    [ "$got" = "${size}x${size}" ] || fail "icon $size is $got"
    # Scaling the small one by the same whole number must give exactly the large one.
    convert "$base" -scale "${size}x${size}" "$prefix/expected.png"
    diff=$(compare -metric AE "$prefix/expected.png" "$icon" null: 2>&1 || true)
    [ "$diff" = "0" ] || fail "icon $size differs from the 32 x 32 picture scaled up in $diff pixels"
done

if [ $failed -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
