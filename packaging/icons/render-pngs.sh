#!/usr/bin/env bash
# Regenerates the checked-in PNG icons from the SVG sources (needs rsvg-convert
# from librsvg2-bin). Not part of the build: run it after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")"
id=cz.sifry.Sifry
for size in 16 22 24 32 48 64 128 256; do
  source_svg=$id.svg
  # The smallest size has its own drawing on the pixel grid.
  if [[ $size == 16 ]]; then source_svg=$id-16.svg; fi
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$source_svg" -o "hicolor/${size}x${size}/apps/$id.png"
done
