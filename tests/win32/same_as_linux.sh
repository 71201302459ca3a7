#!/usr/bin/env bash
# maillor.com under wine and the Linux program give the same bytes on the same
# tables: standard output, standard error and exit status, for files and
# standard input, CRLF, byte-order mark, Windows-1252, quotes, errors, usage,
# and positions moved through PROJ to and from today's reference systems.
#   same_as_linux.sh LINUX_PROGRAM MAILLOR_COM WINE_RUN
set -uo pipefail
linux=$1
com=$2
wine_run=$3
if [ ! -x "$linux" ]; then
    echo "same_as_linux.sh: $linux is missing: build the default preset first" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '\xef\xbb\xbfstation;lat;lon\r\nPr\xe9 Haut;49,0238;1,3827\r\nvide;;0\r\n"Raz; pointe";53,3771;-7,862\r\n' >grads.csv
printf 'nom\tlat\tlon\n"deux\nlignes"\t48\xc2\xb051'"'"'24,5"N\t-1\xc2\xb030'"'"'\nfaux\tabc\t2\n' >degres.tsv
printf '2031B,x\n0319B,y\n9999Z,z\n' >mailles.csv
awk 'BEGIN { print "lat;lon"; for (i = 0; i < 20000; i++) printf "%d,%04d;%d,%03d\n", 45 + i % 10, i, -3 + i % 7, i % 1000 }' >long.csv
printf 'lieu;lat;lon\r\nAigoual;44,1214107;3,5810459\r\nLisbonne;38,7;-9,1\r\n' >gps.csv
printf 'x,y\n652415.01058,6862027.20063\n-2000000,9000000\n' >l93.csv

failures=0
# case NAME STDIN ARGS...: one conversion by both programs, compared.
case_() {
    local name=$1 input=$2
    shift 2
    "$linux" convert "$@" <"$input" >"linux.out" 2>"linux.err"
    echo $? >linux.status
    "$wine_run" "$com" convert "$@" <"$input" >"wine.out" 2>"wine.err"
    echo $? >wine.status
    for part in out err status; do
        if ! cmp -s "linux.$part" "wine.$part"; then
            echo "FAIL $name: standard $part differs (maillor convert $*)" >&2
            diff <(od -c "linux.$part") <(od -c "wine.$part") | head -20 >&2
            failures=$((failures + 1))
        fi
    done
}

case_ grads_crlf_bom_1252 /dev/null --grades lat,lon grads.csv
case_ degres_tabs_quotes /dev/null --degres lat,lon degres.tsv
case_ maille_numbered_dot /dev/null --maille 1 --sans-entete --decimale . mailles.csv
case_ standard_input grads.csv --grades lat,lon --grades-greenwich -
case_ long_table /dev/null --grades lat,lon long.csv
case_ reference_systems /dev/null --grades lat,lon --vers wgs84,rgf93,lambert93,lambert2e,EPSG:3035 long.csv
case_ from_wgs84 gps.csv --degres lat,lon --depuis wgs84 --vers lambert93 -
case_ from_lambert93 /dev/null --xy x,y --depuis lambert93 l93.csv
case_ unknown_system /dev/null --grades lat,lon --vers EPSG:99999 grads.csv
case_ usage_error /dev/null --grades lat,lon --vite grads.csv
case_ missing_file /dev/null --maille 1 absent.csv
case_ help /dev/null --help

[ "$failures" -eq 0 ] || { echo "$failures difference(s)" >&2; exit 1; }
