#!/usr/bin/env bash
# Start-up of maillor.exe under wine, from launch to its shown window, against
# a Win32 window of the same size holding as many bare controls as the
# converter has; for information also against that window empty. The programs
# alternate, each going first in turn. Lines for bench/run.sh's summary start
# with "goal |" or "info |".
#
#   bench/wine_startup.sh MAPWATCH [WINDOWS_BUILD_DIR] [ROUNDS]
#
# MAPWATCH is bench/mapwatch.cpp built for this machine; WINDOWS_BUILD_DIR
# (default build/windows) holds maillor.exe and bench/win32/maillor_empty.exe;
# ROUNDS defaults to 61.
#
# A start under wine is a ping-pong of the program with the wine server and
# the X server; spread over processors that other work also wakes, its time
# moved by a third from run to run. So the bench runs its own X server and
# wine server (prefix in WINDOWS_BUILD_DIR/wine-bench, made once), and all of
# it, programs included, on one processor: WINE_CPU, by default the idlest of
# those this script may use. Wine is started directly, not
# through tools/wine-run, whose own start (a shell and eight small programs,
# some 25 ms) both programs would carry. The ratios are the medians of each
# round's ratio, subject over floor measured side by side, so that a slower
# spell of the machine weighs on both.
set -euo pipefail
. "$(dirname "$0")/median.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
mapwatch=${1:?usage: $0 MAPWATCH [WINDOWS_BUILD_DIR] [ROUNDS]}
build=${2:-$root/build/windows}
rounds=${3:-61}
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

# The processors this script may use, one a line.
allowed_cpus() {
    local range
    for range in $(sed -n 's/^Cpus_allowed_list:\s*//p' /proc/self/status | tr ',' ' '); do
        seq "${range%-*}" "${range#*-}"
    done
}
# Of those, the one idlest over half a second: another program's busy
# processor would delay every turn of the ping-pong.
idlest_cpu() {
    local before
    before=$(grep '^cpu[0-9]' /proc/stat)
    sleep 0.5
    { echo "$before"; grep '^cpu[0-9]' /proc/stat; } |
        awk -v allowed="$(allowed_cpus | tr '\n' ' ')" '
            BEGIN { n = split(allowed, list, " "); for (i = 1; i <= n; i++) ok[list[i]] = 1 }
            { id = substr($1, 4); idle = $5 + $6
              if (id in first) { if (ok[id] && (best == "" || idle - first[id] > most)) { best = id; most = idle - first[id] } }
              else first[id] = idle }
            END { print best }'
}
cpu=${WINE_CPU:-$(idlest_cpu)}
pin=(taskset -c "$cpu")

export MAILLOR_WINE_DIR=$build/wine-bench
wine_run=$root/tools/wine-run
work=$(mktemp -d)
cleanup() {
    "$wine_run" --stop
    rm -rf "$work"
}
trap cleanup EXIT
"$wine_run" --stop
"${pin[@]}" "$wine_run" --start
while IFS= read -r setting; do
    export "${setting?}"
done < <("$wine_run" --env)

time_to_map() { # OUTPUT PROGRAM [ARGS...]
    local out=$1
    shift
    "${pin[@]}" "$mapwatch" "$MAILLOR_WINE" "$@" >>"$out"
}

# One unmeasured start of each fills the caches and starts wine's desktop,
# which lasts while programs follow one another.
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

# The median of the rounds' ratios, SUBJECT over FLOOR, of one column.
paired() { # SUBJECT_FILE FLOOR_FILE COLUMN
    paste "$1" "$2" | awk -v c="$3" -v n="$(awk 'END { print NF }' "$1")" '{ print $c / $(c + n) }' >"$work/ratios"
    median "$work/ratios" 1
}
app_ms=$(median "$work/app.txt" 1)
empty_ms=$(median "$work/empty.txt" 1)
controls_ms=$(median "$work/controls.txt" 1)
app_kb=$(median "$work/app.txt" 2)
empty_kb=$(median "$work/empty.txt" 2)
printf '%-22s %s\n' "maillor.exe (ms kB):" "$(tr '\n' ' ' <"$work/app.txt")"
printf '%-22s %s\n' "empty window:" "$(tr '\n' ' ' <"$work/empty.txt")"
printf '%-22s %s\n' "$controls bare controls:" "$(tr '\n' ' ' <"$work/controls.txt")"
printf 'on processor %s, median time to shown window under wine: maillor.exe %s ms, empty %s ms, %s bare controls %s ms\n' \
    "$cpu" "$app_ms" "$empty_ms" "$controls" "$controls_ms"

line() { # KIND LABEL SUBJECT FLOOR UNIT RATIO LIMIT
    awk -v k="$1" -v l="$2" -v s="$3" -v f="$4" -v u="$5" -v r="$6" -v m="$7" 'BEGIN {
        verdict = m == "" ? "info" : (r <= m ? "PASS" : "OVER")
        printf "%s | %-44s | %9.1f %-2s | %9.1f %-2s | %7.2fx | %8s | %s\n",
               k, l, s, u, f, u, r, (m == "" ? "" : "<= " m "x"), verdict }'
}
# The bare controls are the floor of a window of native controls; the empty
# window's gap is the controls themselves.
line goal "wine start-up: / window of $controls bare controls" "$app_ms" "$controls_ms" ms \
    "$(paired "$work/app.txt" "$work/controls.txt" 1)" 1.05
line info "wine start-up: shown window / empty window" "$app_ms" "$empty_ms" ms \
    "$(paired "$work/app.txt" "$work/empty.txt" 1)" ""
line info "wine start-up: peak memory / empty window" "$app_kb" "$empty_kb" kB \
    "$(paired "$work/app.txt" "$work/empty.txt" 2)" ""
