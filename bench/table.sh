#!/usr/bin/env bash
# maillor convert on large tables, side by side in one run with PROJ's cct
# converting the same points (grads to degrees, Paris to Greenwich) and with
# cut copying two columns of the same file; then its peak resident memory on
# 100,000 and 10,000,000 rows; then --vers wgs84 against cs2cs on one processor. Prints "goal |" and "info |" lines for run.sh.
#
#   bench/table.sh [BUILD_DIR]     BUILD_DIR defaults to build/bench
#
# Environment: TABLE_ROUNDS (timed runs of each program, default 5),
# TABLE_ROWS (rows of the timed table, default 1000000).
# The tables are written to BUILD_DIR/tables/, never to the source tree.
set -euo pipefail

build=${1:-build/bench}
rounds=${TABLE_ROUNDS:-5}
rows=${TABLE_ROWS:-1000000}
app=$build/app/maillor
gen=$build/bench/maillor_table_gen
for program in "$app" "$gen"; do
    if [ ! -x "$program" ]; then
        echo "table.sh: $program is missing; build the bench preset first" >&2
        exit 2
    fi
done
for tool in cct cs2cs cut taskset /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "table.sh: $tool is missing (Debian packages proj-bin, coreutils, time)" >&2
        exit 2
    fi
done

tables=$build/tables
mkdir -p "$tables"
csv=$tables/grads-$rows.csv
points=$tables/grads-$rows.cct
[ -s "$csv" ] || "$gen" "$rows" csv >"$csv"
[ -s "$points" ] || "$gen" "$rows" cct >"$points"

# Grads to degrees, then the Paris meridian: 2.5969213 grads = 2.33722917 degrees.
pipeline=(+proj=pipeline +step +proj=unitconvert +xy_in=grad +xy_out=deg
          +step +proj=affine +xoff=2.33722917)
run_maillor() { "$app" convert --grades lat,lon "$csv"; }
run_cct() { cct -d 8 -z 0 -t 0 "${pipeline[@]}" "$points"; }
run_cut() { cut -d ';' -f 2,3 "$csv"; }

# Same degrees from both, to the eighth decimal, on the first rows.
check=1000
head -n $((check + 1)) "$csv" | "$app" convert --grades lat,lon | tail -n +2 |
    awk -F';' '{ gsub(",", ".", $6); gsub(",", ".", $7); print $7, $6 }' >"$tables/maillor.txt"
head -n "$check" "$points" | cct -d 8 -z 0 -t 0 "${pipeline[@]}" |
    awk '{ print $1, $2 }' >"$tables/cct.txt"
same=$(paste -d ' ' "$tables/maillor.txt" "$tables/cct.txt" | awk '
    function abs(v) { return v < 0 ? -v : v }
    { if (abs($1 - $3) <= 1.01e-8 && abs($2 - $4) <= 1.01e-8) n++ } END { print n + 0 }')
echo "degrees of maillor and cct agree to 1e-8 on $same of the first $check rows"

# seconds COMMAND: wall time of one run, output discarded.
seconds() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Warm the page cache, then alternate the three, each first in turn.
run_maillor >/dev/null
run_cct >/dev/null
run_cut >/dev/null
: >"$tables/t-maillor"
: >"$tables/t-cct"
: >"$tables/t-cut"
order=(maillor cct cut)
for round in $(seq "$rounds"); do
    for k in 0 1 2; do
        name=${order[$(((round + k) % 3))]}
        seconds "run_$name" >>"$tables/t-$name"
    done
done
t_maillor=$(median <"$tables/t-maillor")
t_cct=$(median <"$tables/t-cct")
t_cut=$(median <"$tables/t-cut")
printf '%s rows, median of %s runs: maillor convert %s s, cct %s s, cut %s s\n' \
    "$rows" "$rounds" "$t_maillor" "$t_cct" "$t_cut"

# Peak resident memory, streaming from the generator: no file for 10 million rows.
peak_kb() {
    "$gen" "$1" csv | /usr/bin/time -f '%M' -o "$tables/rss" "$app" convert --grades lat,lon >/dev/null
    cat "$tables/rss"
}
rss_small=$( (for _ in 1 2 3; do peak_kb 100000; done) | median)
rss_large=$( (for _ in 1 2 3; do peak_kb 10000000; done) | median)
printf 'peak resident memory (median of 3): %s kB at 100,000 rows, %s kB at 10,000,000 rows\n' \
    "$rss_small" "$rss_large"

# --vers wgs84 on one processor against cs2cs moving the same NTF degrees
# (EPSG:4275 -> EPSG:4326, the same grid), alternated as above, on points
# inside the grid: mainland France and Corsica.
cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
france=$tables/france-$rows.csv
ntf=$tables/france-$rows.ntf
[ -s "$france" ] || awk -v n="$rows" 'BEGIN { srand(21); print "n;lat;lon"
    for (i = 1; i <= n; i++) {
        if (i % 10) { lat = 43.3 + rand() * 7.2; lon = -1.2 + rand() * 8.2 }
        else { lat = 41.5 + rand() * 1.4; lon = 8.6 + rand() * 0.8 }
        row = sprintf("%d;%.8f;%.8f", i, lat / 0.9, lon / 0.9 - 2.5969213)
        gsub(/\./, ",", row); print row
    } }' >"$france"
[ -s "$ntf" ] || awk -F';' 'NR > 1 { gsub(",", ".", $2); gsub(",", ".", $3)
    printf "%.17g %.17g\n", $2 * 180 / 200, ($3 + 2.5969213) * 180 / 200 }' "$france" >"$ntf"
run_wgs84() { taskset -c "$cpu" "$app" convert --grades lat,lon --vers wgs84 "$france"; }
run_cs2cs() { taskset -c "$cpu" cs2cs -f %.8f EPSG:4275 EPSG:4326 "$ntf"; }
run_wgs84 >/dev/null
run_cs2cs >/dev/null
: >"$tables/t-wgs84"
: >"$tables/t-cs2cs"
for round in $(seq "$rounds"); do
    if ((round % 2)); then pair=(wgs84 cs2cs); else pair=(cs2cs wgs84); fi
    for name in "${pair[@]}"; do
        seconds "run_$name" >>"$tables/t-$name"
    done
done
t_wgs84=$(median <"$tables/t-wgs84")
t_cs2cs=$(median <"$tables/t-cs2cs")
printf '%s rows on processor %s: maillor convert --vers wgs84 %s s, cs2cs %s s\n' \
    "$rows" "$cpu" "$t_wgs84" "$t_cs2cs"

awk -v r="$rows" -v m="$t_maillor" -v c="$t_cct" -v u="$t_cut" -v s="$rss_small" \
    -v w="$t_wgs84" -v p="$t_cs2cs" \
    -v l="$rss_large" -v n="$(nproc)" '
    function goal(label, subject, floor, limit, limitText) {
        printf "goal | %-44s | %12s | %12s | %7.2fx | %-8s | %s\n", label, subject, floor,
               ratio(subject, floor), limitText, (ratio(subject, floor) <= limit ? "PASS" : "OVER")
    }
    function ratio(a, b) { return (a + 0) / (b + 0) }
    BEGIN {
        goal("convert " r " rows / cct, same points", m " s", c " s", 0.25, "<= 0.25x")
        goal("convert " r " rows / cut -f 2,3", m " s", u " s", 10, "<= 10x")
        goal("convert peak memory, 10M rows / 100k rows", l " kB", s " kB", 1.10, "<= 1.1x")
        goal("--vers wgs84 " r " rows / cs2cs, 1 cpu", w " s", p " s", 0.5, "<= 0.5x")
        printf "info | %-44s | %12s | %12s | %8s | %-8s |\n", "convert rows per second",
               sprintf("%.0f", r / m), n " cores", "", ""
    }'
