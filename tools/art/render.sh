#!/bin/sh
# Re-renders every PNG in data/art/ from the SVG sources in tools/art/.
# Usage: tools/art/render.sh        (from anywhere; needs rsvg-convert)
# Pass --regen to rewrite the SVGs from make_art.py first.
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
OUT="$HERE/../../data/art"
mkdir -p "$OUT"
if [ "$1" = "--regen" ]; then
    python3 "$HERE/make_art.py"
fi
for svg in "$HERE"/*.svg; do
    name=$(basename "$svg" .svg)
    # the SVGs carry their final pixel size in width/height
    rsvg-convert --format=png --background-color=none -o "$OUT/$name.png" "$svg"
done
# rsvg-convert writes opaque pictures as RGB: turn them into RGBA
python3 "$HERE/png_rgba.py" "$OUT"/*.png
echo "rendered $(ls "$HERE"/*.svg | wc -l) PNGs into data/art/"
