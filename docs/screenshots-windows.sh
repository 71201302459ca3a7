#!/usr/bin/env bash
# Pictures of maillor.exe under wine, at 96 and 192 dpi, for the README:
#   docs/screenshots-windows.sh [windows build dir]
# writes docs/window-windows.png and docs/window-windows-192.png, each after
# a press of "Calculer" (Enter in the latitude) on the default position. It
# uses its own wine prefix (build/windows/wine-docs), whose screen dpi it
# sets, on its own Xvfb. Needs wine, xvfb, imagemagick, xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
export MAILLOR_WINE_DIR=$build/wine-docs
wine_run=tools/wine-run
"$wine_run" --start
trap '"$wine_run" --stop' EXIT
display=$("$wine_run" --display)

shoot() { # dpi, output file
    local dpi=$1 out=$2
    "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    "$wine_run" "$build/maillor.exe" &
    local pid=$!
    local window=""
    for _ in $(seq 100); do
        window=$(DISPLAY="$display" xdotool search --name "Conversion degr" 2>/dev/null |
                 head -n1) && [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 0.5
    # Enter in the latitude, which holds the focus: "Calculer".
    DISPLAY="$display" xdotool windowfocus --sync "$window" key Return
    sleep 0.5
    eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window")"
    DISPLAY="$display" import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
    # Alt+F4 closes it as a user would; the program ends with its window.
    DISPLAY="$display" xdotool key alt+F4 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

shoot 96 docs/window-windows.png
shoot 192 docs/window-windows-192.png
