#!/usr/bin/env bash
# Pictures of the window for the README, on a virtual X screen at 96 dpi:
#   docs/screenshots.sh [build dir] [scale]
# writes docs/window.png and docs/window-dark.png (qt6ct's "darker" scheme);
# with a scale (as 2), docs/window@<scale>x.png and docs/window-dark@<scale>x.png,
# to look at, not for the README. Needs xvfb, imagemagick, xdotool, qt6ct.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/default}/app/maillor"
scale="${2:-1}"
suffix=""
[ "$scale" = 1 ] || suffix="@${scale}x"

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
    env DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" LANG=fr_FR.UTF-8 \
        "$@" "$app" &
    local pid=$!
    local window=""
    for _ in $(seq 50); do
        window=$(DISPLAY="$display" xdotool search --pid "$pid" --onlyvisible 2>/dev/null |
                 head -n1) && [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 0.5
    eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window")"
    DISPLAY="$display" import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

shoot "docs/window$suffix.png"
shoot "docs/window-dark$suffix.png" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct
