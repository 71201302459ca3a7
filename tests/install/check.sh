#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Validates one installed description file; any complaint fails, hints and
# informational notes included.
#   check.sh desktop FILE.desktop | metainfo FILE.metainfo.xml DOCS_DIR | manual FILE.1
set -uo pipefail

need() {
    command -v "$1" >/dev/null || { echo "$1 is missing: apt-get install $2" >&2; exit 1; }
}

# quiet WHAT COMMAND...: the command must succeed and say nothing.
quiet() {
    local what=$1 out rc
    shift
    out=$("$@" 2>&1)
    rc=$?
    if [ $rc -ne 0 ] || [ -n "$out" ]; then
        printf '%s: exit %s\n%s\n' "$what" "$rc" "$out" >&2
        exit 1
    fi
}

case "$1" in
desktop)
    need desktop-file-validate desktop-file-utils
    quiet desktop-file-validate desktop-file-validate "$2"
    ;;
metainfo)
    need appstreamcli appstream
    out=$(appstreamcli validate --pedantic --no-net "$2" 2>&1)
    rc=$?
    echo "$out"
    # The one hint allowed: reverse-DNS IDs keep the case of the program's name.
    complaints=$(grep '^[EWIP]: ' <<<"$out" | grep -v ': cid-contains-uppercase-letter ')
    [ $rc -eq 0 ] && [ -z "$complaints" ] && grep -q 'Validation was successful' <<<"$out" ||
        exit 1
    # Each screenshot is the picture of the same name in docs/, at its stated
    # size, and at least as wide as software centres ask (620 pixels).
    docs=$3
    shots=$(grep -o '<image [^<]*</image>' "$2")
    [ -n "$shots" ] || { echo "no screenshot" >&2; exit 1; }
    while read -r shot; do
        w=$(sed -n 's/.* width="\([0-9]*\)".*/\1/p' <<<"$shot")
        h=$(sed -n 's/.* height="\([0-9]*\)".*/\1/p' <<<"$shot")
        file=$docs/$(sed 's|.*/docs/\([^<]*\)</image>|\1|' <<<"$shot")
        # A PNG's width and height are the big-endian words at bytes 16 and 20.
        read -r fw fh < <(od -An -tu1 -j16 -N8 "$file" |
            awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
        if [ "$w" != "$fw" ] || [ "$h" != "$fh" ] || [ "${w:-0}" -lt 620 ]; then
            echo "screenshot $file is ${fw}x${fh}, the entry says ${w}x${h} (at least 620 wide)" >&2
            exit 1
        fi
    done <<<"$shots"
    ;;
manual)
    need groff groff-base
    need man man-db
    quiet "groff -ww -z" groff -ww -z -k -man "$2"
    # The check lintian makes: man renders it as a user's terminal would.
    quiet "man --warnings" sh -c 'MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null' sh "$2"
    ;;
*)
    echo "usage: $0 desktop FILE | metainfo FILE DOCS_DIR | manual FILE" >&2
    exit 2
    ;;
esac
