#!/usr/bin/env bash
# Renders the game's SVG icon to the PNG sizes the desktop menus use; the
# PNGs are committed (needs rsvg-convert from librsvg2-bin, tools only).
set -euo pipefail
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../packaging/icons" && pwd)"
for size in 64 256; do
  rsvg-convert -w $size -h $size "$icons/com.zelvargames.citydrive.svg" -o "$icons/com.zelvargames.citydrive-$size.png"
done
