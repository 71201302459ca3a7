#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a staging folder as the package does (prefix /usr)
# and checks what lands there: the list of files, the icons' sizes, the names
# that tie the menu entry, the AppStream entry and the icon together, and the
# version in the history.
#   staged.sh BUILD_DIR STAGE_DIR EXPECTED_LIST VERSION RELEASE_DATE
set -euo pipefail
build=$1 stage=$2 expected=$3 version=$4 release=$5
id=fr.maillor.Maillor

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 ||
    { cat "$stage.log" >&2; fail "cmake --install"; }
cd "$stage"

if ! diff -u "$expected" <(find . \( -type f -o -type l \) | sed 's|^\./|/|' | sort); then
    fail "installed files differ from $expected (- expected, + installed)"
fi
[ -x usr/bin/maillor ] || fail "usr/bin/maillor is not executable"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in usr/share/icons/hicolor/*/apps/$id.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}"
done

grep -qx "Icon=$id" usr/share/applications/$id.desktop || fail "the menu entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    usr/share/metainfo/$id.metainfo.xml || fail "the AppStream entry launches another desktop file"
grep -q "<release version=\"$version\" date=\"$release\">" usr/share/metainfo/$id.metainfo.xml ||
    fail "the AppStream entry lacks release $version of $release"

for gz in usr/share/man/man1/maillor.1.gz usr/share/doc/maillor/changelog.gz; do
    gzip -t "$gz" || fail "$gz is not gzip"
    # Byte 4 to 7: the time stored in the header, zero when gzip -n made it.
    [ "$(od -An -tu4 -j4 -N4 "$gz" | tr -d ' ')" = 0 ] || fail "$gz carries a time stamp"
done
zcat usr/share/man/man1/maillor.1.gz | grep -q "^\.TH MAILLOR 1 \"$release\" \"Maillor $version\"" ||
    fail "the manual page is not dated $release for version $version"
top=$(zcat usr/share/doc/maillor/changelog.gz | head -1)
[ "$top" = "maillor ($version) unstable; urgency=medium" ] || fail "changelog starts with: $top"
day=$(LC_ALL=C date -u -d "$release" '+%a, %d %b %Y')
zcat usr/share/doc/maillor/changelog.gz | grep -m1 '^ -- ' | grep -q "  $day " ||
    fail "the changelog's last entry is not dated $day"
