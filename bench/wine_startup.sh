#!/usr/bin/env bash
# Start-up of maillor.exe under wine, from launch to its shown window, against
# a Win32 window of the same size holding as many bare controls as the
# converter has; for information also against that window empty. The programs
# alternate, each going first in turn; the ratios are of the medians. Lines
# for bench/run.sh's summary start with "goal |" or "info |".
#
#   bench/wine_startup.sh MAPWATCH [WINDOWS_BUILD_DIR] [ROUNDS]
#
# MAPWATCH is bench/mapwatch.cpp built for this machine; WINDOWS_BUILD_DIR
# (default build/windows) holds maillor.exe and bench/win32/maillor_empty.exe.
# It shares the tests' private wine prefix and starts its own X server if
# none runs for it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mapwatch=${1:?usage: $0 MAPWATCH [WINDOWS_BUILD_DIR] [ROUNDS]}
build=${2:-$root/build/windows}
rounds=${3:-15}
build=$(cd "$build" && pwd)
app=$build/maillor.exe
empty=$build/bench/win32/maillor_empty.exe
# The converter's controls, one per row of its layout table.
controls=39
for program in "$mapwatch" "$app" "$empty"; do
    if [ ! -e "$program" ]; then
        echo "wine_startup.sh: $program is missing; build the windows preset first:" >&2
        echo "  cmake --preset windows && cmake --build --preset windows" >&2
        exit 2
    fi
done

export MAILLOR_WINE_DIR=$build/wine
wine_run=$root/tools/wine-run
work=$(mktemp -d)
started=
cleanup() {
    [ -z "$started" ] || "$wine_run" --stop
    rm -rf "$work"
}
trap cleanup EXIT
if ! display=$("$wine_run" --display); then
    started=1
    "$wine_run" --start
    display=$("$wine_run" --display)
fi

time_to_map() { # OUTPUT PROGRAM [ARGS...]
    local out=$1
    shift
    DISPLAY=$display "$mapwatch" "$wine_run" "$@" >>"$out"
}

# One unmeasured start of each fills the caches.
time_to_map /dev/null "$app"
time_to_map /dev/null "$empty"
time_to_map /dev/null "$empty" "$controls"
: >"$work/app.txt"
: >"$work/empty.txt"
: >"$work/controls.txt"
for round in $(seq "$rounds"); do
    case $((round % 3)) in
    1)
        time_to_map "$work/app.txt" "$app"
        time_to_map "$work/empty.txt" "$empty"
        time_to_map "$work/controls.txt" "$empty" "$controls"
        ;;
    2)
        time_to_map "$work/empty.txt" "$empty"
        time_to_map "$work/controls.txt" "$empty" "$controls"
        time_to_map "$work/app.txt" "$app"
        ;;
    0)
        time_to_map "$work/controls.txt" "$empty" "$controls"
        time_to_map "$work/app.txt" "$app"
        time_to_map "$work/empty.txt" "$empty"
        ;;
    esac
done

median() { # FILE COLUMN
    awk -v c="$2" '{ print $c }' "$1" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
app_ms=$(median "$work/app.txt" 1)
empty_ms=$(median "$work/empty.txt" 1)
controls_ms=$(median "$work/controls.txt" 1)
app_kb=$(median "$work/app.txt" 2)
empty_kb=$(median "$work/empty.txt" 2)
printf '%-22s %s\n' "maillor.exe (ms kB):" "$(tr '\n' ' ' <"$work/app.txt")"
printf '%-22s %s\n' "empty window:" "$(tr '\n' ' ' <"$work/empty.txt")"
printf '%-22s %s\n' "$controls bare controls:" "$(tr '\n' ' ' <"$work/controls.txt")"
printf 'median time to shown window under wine: maillor.exe %s ms, empty %s ms, %s bare controls %s ms\n' \
    "$app_ms" "$empty_ms" "$controls" "$controls_ms"

line() { # KIND LABEL SUBJECT FLOOR UNIT LIMIT
    awk -v k="$1" -v l="$2" -v s="$3" -v f="$4" -v u="$5" -v m="$6" 'BEGIN {
        r = s / f
        verdict = m == "" ? "info" : (r <= m ? "PASS" : "OVER")
        printf "%s | %-44s | %9.1f %-2s | %9.1f %-2s | %7.2fx | %8s | %s\n",
               k, l, s, u, f, u, r, (m == "" ? "" : "<= " m "x"), verdict }'
}
# The bare controls are the floor of a window of native controls; the empty
# window's gap is the controls themselves.
line goal "wine start-up: / window of $controls bare controls" "$app_ms" "$controls_ms" ms 1.05
line info "wine start-up: shown window / empty window" "$app_ms" "$empty_ms" ms ""
line info "wine start-up: peak memory / empty window" "$app_kb" "$empty_kb" kB ""
