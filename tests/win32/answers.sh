#!/usr/bin/env bash
# What the Windows programs say outside the window, under wine:
# - maillor.exe --version and a refused option answer in a message box;
# - maillor.com on a console (a pseudo-terminal, which wine makes a console
#   of) writes its messages through WriteConsoleW, accents whole.
#   answers.sh BUILD_FOLDER WINE_RUN AWAIT_WINDOW_EXE VERSION
set -uo pipefail
build=$1
wine_run=$2
await=$3
version=$4
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect() { [ "$2" = "$3" ] || fail "$1: got «$2», expected «$3»"; }

# box ARGS...: the title and text of the box maillor.exe shows, and its status.
box() {
    "$wine_run" "$build/maillor.exe" "$@" </dev/null >/dev/null 2>&1 &
    local pid=$!
    "$wine_run" "$await" Maillor 20 </dev/null 2>/dev/null | tr -d '\r'
    wait "$pid"
    echo "status $?"
}
expect "maillor.exe --version" "$(box --version)" "$(printf 'Maillor\nmaillor %s\n\nstatus 0' "$version")"
refused=$(box --vite)
expect "maillor.exe --vite" "$(head -n 2 <<<"$refused")" "$(printf 'Maillor\nmaillor : option inconnue « --vite »')"
expect "maillor.exe --vite status" "$(tail -n 1 <<<"$refused")" "status 2"

# On a console: script(1) gives wine a terminal, which wine makes a console
# of, turning the UTF-16 it is given into the terminal's UTF-8. A table's
# Windows-1252 byte comes out as its letter: it went through the console's
# own text, not as a raw byte.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '2031B;Pr\xe9\n' >"$work/t.csv"
console() {
    (cd "$work" && LC_ALL=C.UTF-8 script -qec "'$wine_run' '$build/maillor.com' $*" typescript \
        </dev/null >/dev/null 2>&1)
    # Less the terminal's control sequences and line ends.
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/typescript" | tr -d '\r' | grep -v '^Script '
}
expect "maillor.com convert on a console" "$(console convert --maille 1 --sans-entete t.csv)" \
    "2031B;Pré;50,95;-1,1;45,855;1,34722917;2031B;"
# A table read as UTF-16 is written back so, and shown as the text it is.
printf '\xff\xfe2\x000\x003\x001\x00B\x00;\x00\xe9\x00\n\x00' >"$work/u.csv"
expect "maillor.com convert of a UTF-16 table on a console" \
    "$(console convert --maille 1 --sans-entete u.csv)" \
    "2031B;é;50,95;-1,1;45,855;1,34722917;2031B;"
expect "maillor.com message on a console" "$(console convert --maille 1 absent.csv)" \
    "maillor convert : « absent.csv » : fichier introuvable"

[ "$failures" -eq 0 ] || exit 1
