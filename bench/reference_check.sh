#!/usr/bin/env bash
# maillor convert --vers against cs2cs on random points over mainland France
# and Corsica: WGS84 within 1e-8 degree, Lambert-93 to the written centimetre,
# both from EPSG:4275 on the same grid; then NTF -> WGS84 -> NTF with
# --depuis wgs84: the grads back within 1e-8 grad, the mesh unchanged.
#
#   bench/reference_check.sh [PROGRAM] [POINTS]   (build/default/app/maillor, 100000)
set -euo pipefail
program=${1:-build/default/app/maillor}
points=${2:-100000}
command -v cs2cs >/dev/null || { echo "reference_check.sh: cs2cs is missing (package proj-bin)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Grads with six decimals, as tables hold them; nine in ten on the mainland.
awk -v n="$points" 'BEGIN {
    srand(21); print "lat,lon"
    for (i = 0; i < n; i++) {
        if (i % 10) { lat = 43.3 + rand() * 7.2; lon = -1.2 + rand() * 8.2 }
        else { lat = 41.5 + rand() * 1.4; lon = 8.6 + rand() * 0.8 }
        printf "%.6f,%.6f\n", lat / 0.9, lon / 0.9 - 2.5969213
    }
}' >"$work/grads.csv"

"$program" convert --grades lat,lon --vers wgs84,lambert93 "$work/grads.csv" >"$work/out.csv"

# The same NTF degrees as the program: (grads + offset) * 180 / 200.
awk -F, 'NR > 1 { printf "%.17g %.17g\n", $1 * 180 / 200, ($2 + 2.5969213) * 180 / 200 }' \
    "$work/grads.csv" >"$work/ntf.txt"
cs2cs -f %.12f EPSG:4275 EPSG:4326 <"$work/ntf.txt" | awk '{ print $1, $2 }' >"$work/wgs84.txt"
# As printf writes them to 8 decimals, trailing zeros dropped, as the program does.
cs2cs -f %.8f EPSG:4275 EPSG:4326 <"$work/ntf.txt" |
    awk '{ for (i = 1; i <= 2; i++) sub(/0+$/, "", $i); print $1, $2 }' >"$work/wgs84-8.txt"
cs2cs -f %.2f EPSG:4275 EPSG:2154 <"$work/ntf.txt" | awk '{ print $1, $2 }' >"$work/l93.txt"

tail -n +2 "$work/out.csv" | paste -d ' ' - "$work/wgs84.txt" "$work/l93.txt" "$work/wgs84-8.txt" | awk '
{
    split($1, f, ",")
    # f: lat, lon, 4 coordinates, maille, erreur, lat_wgs84, lon_wgs84, x, y
    if (f[8] != "") { bad++; next }
    d = f[9] - $2; if (d < 0) d = -d; if (d > dl) dl = d
    d = f[10] - $3; if (d < 0) d = -d; if (d > dl) dl = d
    if (f[11] != $4 || f[12] != $5) cm++
    if (f[9] != $6 || f[10] != $7) text++
}
END {
    printf "WGS84: largest difference from cs2cs %.3g degree; %d of %d written otherwise than cs2cs -f %%.8f\n", dl, text, NR
    printf "Lambert-93: %d of %d points differ from cs2cs to the centimetre\n", cm, NR
    printf "rows with an error: %d\n", bad
    exit (dl > 1.0000001e-8 || cm || bad) ? 1 : 0
}' || status=1

# Back from the written WGS84 degrees.
awk -F, 'NR == 1 { print "lat,lon,maille,lat_wgs84,lon_wgs84" }
    NR > 1 { print $1 "," $2 "," $7 "," $9 "," $10 }' "$work/out.csv" >"$work/wgs84.csv"
"$program" convert --degres lat_wgs84,lon_wgs84 --depuis wgs84 "$work/wgs84.csv" >"$work/back.csv"
awk -F, 'NR > 1 {
    d = $6 - $1; if (d < 0) d = -d; if (d > dg) dg = d
    d = $7 - $2; if (d < 0) d = -d; if (d > dg) dg = d
    if ($10 != $3) mesh++
    n++
}
END {
    printf "NTF -> WGS84 -> NTF: largest difference %.3g grad over %d points\n", dg, n
    printf "meshes changed: %d\n", mesh
    exit (dg > 1.0000001e-8 || mesh) ? 1 : 0
}' "$work/back.csv" || status=1
exit "${status:-0}"
