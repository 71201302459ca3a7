#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Validates one installed description file; any complaint fails, hints and
# informational notes included.
#   check.sh desktop FILE.desktop | metainfo FILE.metainfo.xml | manual FILE.1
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
    out=$(appstreamcli validate --no-net "$2" 2>&1)
    rc=$?
    echo "$out"
    # Success is one line; the pedantic count in it is not a complaint.
    [ $rc -eq 0 ] && ! grep -q '^[EWI]: ' <<<"$out" && grep -q 'Validation was successful' <<<"$out"
    ;;
manual)
    need groff groff-base
    need man man-db
    quiet "groff -ww -z" groff -ww -z -k -man "$2"
    # The check lintian makes: man renders it as a user's terminal would.
    quiet "man --warnings" sh -c 'MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null' sh "$2"
    ;;
*)
    echo "usage: $0 desktop|metainfo|manual FILE" >&2
    exit 2
    ;;
esac
