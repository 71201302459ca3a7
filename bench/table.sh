#!/usr/bin/env bash
# maillor convert on large tables, side by side in one run with PROJ's cct
# converting the same points (grads to degrees, Paris to Greenwich) and with
# cut copying two columns of the same file, on every processor, on one and on
# two (taskset); the same table in degrees, minutes and seconds (--degres)
# against the grads; then its peak resident memory on 100,000 and 10,000,000
# rows; then --vers wgs84 against cs2cs on one processor. Prints "goal |" and
# "info |" lines for run.sh.
#
#   bench/table.sh [BUILD_DIR]     BUILD_DIR defaults to build/bench
#
# Environment: TABLE_ROUNDS (timed runs of each program on each set of
# processors, default 11), TABLE_ROWS (rows of the timed tables, default
# 1000000), TABLE_ONE and TABLE_TWO (the processors of the pinned runs, default
# the last one and the last two).
# The tables are written to BUILD_DIR/tables/, never to the source tree.
set -euo pipefail
. "$(dirname "$0")/median.sh"

build=${1:-build/bench}
rounds=${TABLE_ROUNDS:-11}
rows=${TABLE_ROWS:-1000000}
app=$build/app/maillor
gen=$build/bench/maillor_table_gen
for program in "$app" "$gen"; do
    if [ ! -x "$program" ]; then
        echo "table.sh: $program is missing; build the bench preset first" >&2
        exit 2
    fi
done
last=$(($(nproc) - 1))
one=${TABLE_ONE:-$last}
two=${TABLE_TWO:-$((last > 0 ? last - 1 : 0)),$last}
for tool in cct cs2cs cut taskset /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "table.sh: $tool is missing (Debian packages proj-bin, coreutils, util-linux, time)" >&2
        exit 2
    fi
done

tables=$build/tables
mkdir -p "$tables"
csv=$tables/grads-$rows.csv
points=$tables/grads-$rows.cct
[ -s "$csv" ] || "$gen" "$rows" csv >"$csv"
dms=$tables/dms-$rows.csv
[ -s "$points" ] || "$gen" "$rows" cct >"$points"
[ -s "$dms" ] || "$gen" "$rows" dms >"$dms"

# Grads to degrees, then the Paris meridian: 2.5969213 grads = 2.33722917 degrees.
pipeline=(+proj=pipeline +step +proj=unitconvert +xy_in=grad +xy_out=deg
          +step +proj=affine +xoff=2.33722917)
# Each run on the processors in pin (none: every processor).
pin=()
run_maillor() { "${pin[@]}" "$app" convert --grades lat,lon "$csv"; }
run_cct() { "${pin[@]}" cct -d 8 -z 0 -t 0 "${pipeline[@]}" "$points"; }
run_cut() { "${pin[@]}" cut -d ';' -f 2,3 "$csv"; }
run_dms() { "${pin[@]}" "$app" convert --degres lat,lon "$dms"; }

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

# Warm the page cache, then alternate the programs and the sets of
# processors, each first in turn.
run_maillor >/dev/null
run_cct >/dev/null
run_cut >/dev/null
run_dms >/dev/null
programs=(maillor cct cut dms)
sets=(all one two)
for set in "${sets[@]}"; do
    for name in "${programs[@]}"; do
        : >"$tables/t-$name-$set"
    done
done
for round in $(seq "$rounds"); do
    for j in 0 1 2; do
        set=${sets[$(((round + j) % 3))]}
        case $set in
        all) pin=() ;;
        one) pin=(taskset -c "$one") ;;
        two) pin=(taskset -c "$two") ;;
        esac
        for k in 0 1 2 3; do
            name=${programs[$(((round + k) % 4))]}
            seconds "run_$name" >>"$tables/t-$name-$set"
        done
    done
done
for set in "${sets[@]}"; do
    for name in "${programs[@]}"; do
        declare "t_${name}_$set=$(median <"$tables/t-$name-$set")"
    done
    printf '%s rows, %s, median of %s runs: maillor convert %s s, cct %s s, cut %s s, --degres %s s\n' \
        "$rows" "$set" "$rounds" "$(eval echo "\$t_maillor_$set")" "$(eval echo "\$t_cct_$set")" \
        "$(eval echo "\$t_cut_$set")" "$(eval echo "\$t_dms_$set")"
done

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
# (EPSG:4275 -> EPSG:4326, the same grid), alternated, on points inside the
# grid: mainland France and Corsica.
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
run_wgs84() { taskset -c "$one" "$app" convert --grades lat,lon --vers wgs84 "$france"; }
run_cs2cs() { taskset -c "$one" cs2cs -f %.8f EPSG:4275 EPSG:4326 "$ntf"; }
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
printf '%s rows inside the grid, processor %s: --vers wgs84 %s s, cs2cs %s s\n' \
    "$rows" "$one" "$t_wgs84" "$t_cs2cs"

awk -v r="$rows" -v s="$rss_small" -v l="$rss_large" -v n="$(nproc)" -v one="$one" -v two="$two" \
    -v w1="$t_wgs84" -v p1="$t_cs2cs" \
    -v ma="$t_maillor_all" -v ca="$t_cct_all" -v ua="$t_cut_all" -v da="$t_dms_all" \
    -v m1="$t_maillor_one" -v c1="$t_cct_one" -v u1="$t_cut_one" -v d1="$t_dms_one" \
    -v m2="$t_maillor_two" -v c2="$t_cct_two" -v u2="$t_cut_two" -v d2="$t_dms_two" '
    function line(kind, label, subject, floor, limit, limitText) {
        printf "%s | %-44s | %12s | %12s | %7.2fx | %-8s | %s\n", kind, label, subject, floor,
               ratio(subject, floor), limitText,
               (kind == "info" ? "" : ratio(subject, floor) <= limit ? "PASS" : "OVER")
    }
    function goal(label, subject, floor, limit) {
        line("goal", label, subject " s", floor " s", limit, "<= " limit "x")
    }
    function info(label, subject, floor) { line("info", label, subject " s", floor " s", 0, "") }
    function ratio(a, b) { return (a + 0) / (b + 0) }
    BEGIN {
        goal("convert " r " rows / cct, 1 processor", m1, c1, 0.30)
        goal("convert " r " rows / cct, 2 processors", m2, c2, 0.20)
        goal("convert " r " rows / cct, " n " processors", ma, ca, 0.15)
        goal("convert " r " rows / cut -f 2,3, 1 processor", m1, u1, 6)
        info("convert / cut, 2 processors", m2, u2)
        info("convert / cut, " n " processors", ma, ua)
        goal("--degres DMS cells / grads, 1 processor", d1, m1, 1.3)
        info("--degres DMS cells / grads, 2 processors", d2, m2)
        info("--degres DMS cells / grads, " n " processors", da, ma)
        line("goal", "convert peak memory, 10M rows / 100k rows", l " kB", s " kB", 1.10, "<= 1.1x")
        goal("--vers wgs84 " r " rows / cs2cs, 1 processor", w1, p1, 0.5)
        printf "info | %-44s | %12s | %12s | %8s | %-8s |\n", "convert rows per second, 1 / 2 / all",
               sprintf("%.0f / %.0f / %.0f", r / m1, r / m2, r / ma), "cpu " one " / " two, "", ""
    }'
