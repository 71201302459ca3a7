#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG icons: 16 and 32 pixels from their own drawings on those
# grids (drawn/), where the scalable drawing's grid lines would blur, the
# larger sizes from the scalable one. The PNGs are committed, so a build
# needs no renderer; run this after editing an SVG (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
id=fr.maillor.Maillor
svg=hicolor/scalable/apps/$id.svg
for size in 16 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    source=$svg
    [ -f "drawn/$size.svg" ] && source=drawn/$size.svg
    rsvg-convert -w "$size" -h "$size" "$source" -o "hicolor/${size}x${size}/apps/$id.png"
done
# The Windows program's icon holds the sizes Windows asks for (needs imagemagick).
convert hicolor/{16x16,32x32,48x48,256x256}/apps/$id.png "$id.ico"
