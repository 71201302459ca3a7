#!/usr/bin/env bash
# Runs the benchmark program built by the "bench" preset and prints each goal
# with its measured ratio. A measurement, not a test: it exits 0 even when a
# goal is missed, and says so.
#
#   bench/run.sh [BUILD_DIR]            BUILD_DIR defaults to build/bench
#
# With build/windows/maillor.exe present (./maillor.sh windows), it also times
# the Windows program's start-up under wine (bench/wine_startup.sh).
#
# Environment: ROUNDS (start-up rounds per program, default 41), REPETITIONS
# (Google Benchmark repetitions, default 9), MIN_TIME (seconds per repetition,
# default 0.1); PARTS (what runs, of "core window startup wine table"; default
# all); TABLE_ROUNDS, TABLE_ROWS, TABLE_ONE and TABLE_TWO for bench/table.sh;
# WINE_ROUNDS (default 61) and WINE_CPU for bench/wine_startup.sh.
set -euo pipefail
. "$(dirname "$0")/median.sh"

build=${1:-build/bench}
rounds=${ROUNDS:-41}
repetitions=${REPETITIONS:-9}
min_time=${MIN_TIME:-0.1}

bin=$build/bench
app=$build/app/maillor
for program in "$bin/maillor_bench_core" "$bin/maillor_bench_window" "$bin/maillor_companion" \
    "$bin/maillor_mapwatch" "$app"; do
    if [ ! -x "$program" ]; then
        echo "run.sh: $program is missing; build the bench preset first:" >&2
        echo "  cmake --preset bench && cmake --build --preset bench" >&2
        exit 2
    fi
done

work=$(mktemp -d)
xvfb_pid=
bus_pid=
cleanup() {
    if [ -n "$bus_pid" ]; then
        kill "$bus_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Subject and floor alternate in random order, repetition after repetition,
# so both see the same machine; the ratios are of the medians.
bench_flags=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
             --benchmark_min_time="$min_time" --benchmark_display_aggregates_only=true)

# PARTS picks what runs (default: all of them, in this order).
parts=${PARTS:-core window startup wine table}
wants() { [[ " $parts " == *" $1 "* ]]; }
for part in core window startup wine table; do
    : >"$work/$part.txt"
done
mkdir -m 700 "$work/runtime"

if wants core; then
    echo "== Core, per call, and decoding scale"
    "$bin/maillor_bench_core" "${bench_flags[@]}" | tee "$work/core.txt"
fi

if wants window; then
    echo
    echo "== Compute in the window (offscreen)"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
        "$bin/maillor_bench_window" "${bench_flags[@]}" | tee "$work/window.txt"
fi

if wants startup; then
    echo
    echo "== Start-up under Xvfb with a session bus, $rounds rounds each, alternately"
    display=
    for n in $(seq 97 160); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            display=$n
            break
        fi
    done
    if [ -z "$display" ]; then
        echo "run.sh: no free X display number between :97 and :160" >&2
        exit 2
    fi
    export XAUTHORITY="$work/Xauthority"
    touch "$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add ":$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    # Xvfb writes the display number to fd 3 once it accepts clients.
    Xvfb ":$display" -nolisten tcp -auth "$XAUTHORITY" -screen 0 1280x1024x24 -displayfd 3 \
        3>"$work/ready" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/ready" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/ready" ]; then
        echo "run.sh: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 2
    fi

    # A session bus, as every desktop has: Qt asks it for the accessibility bus
    # and the desktop's settings at start-up, and waits for the answers.
    if ! command -v dbus-daemon >/dev/null; then
        echo "run.sh: dbus-daemon is missing (Debian package dbus-daemon)" >&2
        exit 2
    fi
    bus=$(XDG_RUNTIME_DIR="$work/runtime" dbus-daemon --session --fork --print-address=1 --print-pid=1)
    bus_address=$(sed -n 1p <<<"$bus")
    bus_pid=$(sed -n 2p <<<"$bus")

    # Both programs see the same X server, session bus and environment.
    time_to_map() {
        DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
            DBUS_SESSION_BUS_ADDRESS="$bus_address" "$bin/maillor_mapwatch" "$1"
    }
    time_to_map "$app" >/dev/null
    time_to_map "$bin/maillor_companion" >/dev/null
    : >"$work/app.txt"
    : >"$work/companion.txt"
    for round in $(seq "$rounds"); do
        # Each program goes first every other round.
        if [ $((round % 2)) -eq 1 ]; then
            time_to_map "$app" >>"$work/app.txt"
            time_to_map "$bin/maillor_companion" >>"$work/companion.txt"
        else
            time_to_map "$bin/maillor_companion" >>"$work/companion.txt"
            time_to_map "$app" >>"$work/app.txt"
        fi
    done
    kill "$xvfb_pid" "$bus_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    bus_pid=

    app_ms=$(median "$work/app.txt" 1)
    app_kb=$(median "$work/app.txt" 2)
    companion_ms=$(median "$work/companion.txt" 1)
    companion_kb=$(median "$work/companion.txt" 2)
    printf '%-12s %s\n' "app (ms kB):" "$(tr '\n' ' ' <"$work/app.txt")"
    printf '%-12s %s\n' "companion:" "$(tr '\n' ' ' <"$work/companion.txt")"
    printf 'median time to mapped window: app %s ms, companion %s ms\n' "$app_ms" "$companion_ms"
    printf 'median peak resident memory:  app %s kB, companion %s kB\n' "$app_kb" "$companion_kb"

    startup_line() { # label subject floor unit
        awk -v l="$1" -v s="$2" -v f="$3" -v u="$4" 'BEGIN {
            r = s / f
            printf "goal | %-44s | %9.1f %-2s | %9.1f %-2s | %7.2fx | <= 1.05x | %s\n",
                   l, s, u, f, u, r, (r <= 1.05 ? "PASS" : "OVER") }'
    }
    {
        startup_line "start-up: time to mapped window / companion" "$app_ms" "$companion_ms" ms
        startup_line "start-up: peak resident memory / companion" "$app_kb" "$companion_kb" kB
    } >"$work/startup.txt"
fi

# maillor.exe under wine, when the windows preset is built.
if wants wine && [ -x build/windows/maillor.exe ]; then
    echo
    wine_rounds=${WINE_ROUNDS:-61}
    echo "== Windows start-up under wine, $wine_rounds rounds each, alternately, on one processor"
    "$(dirname "$0")/wine_startup.sh" "$bin/maillor_mapwatch" build/windows "$wine_rounds" | tee "$work/wine.txt"
fi

if wants table; then
    echo
    echo "== maillor convert on large tables, against cct and cut"
    "$(dirname "$0")/table.sh" "$build" | tee "$work/table.txt"
fi

echo
echo "== Summary ($(nproc) processors; medians of $repetitions repetitions, $rounds start-up rounds)"
echo
echo "Core, per call:"
{ grep -h '^call |' "$work/core.txt" || true; } | awk -F' *[|] *' '{ printf "  %-44s %12s\n", $2, $3 }'
echo
printf '  %-46s %12s %12s %9s %9s  %s\n' goal subject floor ratio limit result
{ grep -h -e '^goal |' -e '^info |' "$work/core.txt" "$work/window.txt" "$work/startup.txt" \
    "$work/wine.txt" "$work/table.txt" || true; } |
    awk -F' *[|] *' '{ printf "  %-46s %12s %12s %9s %9s  %s\n", $2, $3, $4, $5, $6, $7 }'
missed=$(grep -h '^goal |' "$work/core.txt" "$work/window.txt" "$work/startup.txt" "$work/wine.txt" \
    "$work/table.txt" |
    grep -c 'OVER$' || true)
echo
if [ "$missed" -eq 0 ]; then
    echo "Every goal met."
else
    echo "$missed goal(s) missed (OVER): a measurement, not a test, so the exit status stays 0."
fi
exit 0
