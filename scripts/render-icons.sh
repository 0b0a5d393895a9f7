#!/usr/bin/env bash
# Renders the app icon's PNG sizes from its SVG (needs rsvg-convert, Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" pellamo-jigsaw.svg -o "pellamo-jigsaw-$size.png"
done
