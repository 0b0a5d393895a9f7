#!/usr/bin/env bash
# Renders the app icon's PNG sizes from its SVG (needs rsvg-convert, Debian's librsvg2-bin): the
# desktop sizes, and for the web app 192 (home screen), a 180 apple-touch icon (the iPhone) and a
# maskable 512 whose sky runs to the edges (Android cuts it to its own shape).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 192 256 512; do
  rsvg-convert -w "$size" -h "$size" pellamo-jigsaw.svg -o "pellamo-jigsaw-$size.png"
done
rsvg-convert -w 512 -h 512 pellamo-jigsaw-maskable.svg -o pellamo-jigsaw-maskable-512.png
# The iPhone rounds the corners itself and shows transparent ones black: the full-bleed one.
rsvg-convert -w 180 -h 180 pellamo-jigsaw-maskable.svg -o pellamo-jigsaw-apple-touch-180.png
