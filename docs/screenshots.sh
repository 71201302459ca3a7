#!/usr/bin/env bash
# Pictures of the window for the README and the AppStream entry, on a virtual
# X screen at 96 dpi, the window drawn at scale 2 (software centres want them
# at least 620 pixels wide):
#   docs/screenshots.sh [build dir]
# writes docs/window.png and docs/window-dark.png (qt6ct's "darker" scheme),
# each after a press of "Calculer" on the default position.
# Needs xvfb, imagemagick, xdotool, qt6ct.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/default}/app/maillor"

config=$(mktemp -d)
# A free display, chosen by the server itself.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$config/display" &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$config"' EXIT
until [ -s "$config/display" ]; do sleep 0.1; done
display=":$(cat "$config/display")"

mkdir -p "$config/qt6ct"
cat >"$config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF

shoot() { # output file, then environment for the program
    local out=$1
    shift
    env DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 LANG=fr_FR.UTF-8 \
        "$@" "$app" &
    local pid=$!
    local window=""
    for _ in $(seq 50); do
        window=$(DISPLAY="$display" xdotool search --pid "$pid" --onlyvisible 2>/dev/null |
                 head -n1) && [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 0.5
    # "Calculer" pressed, so that the degrees and the mesh code show: the
    # button's centre, 4627 and 1987 twips in, at 15 twips a pixel, times 2.
    DISPLAY="$display" xdotool mousemove --window "$window" 617 265 click 1
    sleep 0.3
    eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window")"
    DISPLAY="$display" import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

shoot docs/window.png
shoot docs/window-dark.png XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct
