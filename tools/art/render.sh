#!/bin/sh
# Re-renders every PNG in data/art/ from the SVG sources in tools/art/, and the
# application icon's sizes in packaging/icons/.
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
# the application icon in the sizes a desktop looks for (the window's own
# icon is data/art/app_icon.png, rendered above)
ICONS="$HERE/../../packaging/icons"
for size in 16 32 48 64 128 256; do
    mkdir -p "$ICONS/${size}x${size}"
    rsvg-convert --format=png --background-color=none -w "$size" -h "$size" \
        -o "$ICONS/${size}x${size}/io.github.pinsling.PinSling.png" "$HERE/app_icon.svg"
done
# rsvg-convert writes opaque pictures as RGB: turn them into RGBA
python3 "$HERE/png_rgba.py" "$OUT"/*.png "$ICONS"/*/*.png
echo "rendered $(ls "$HERE"/*.svg | wc -l) PNGs into data/art/ and the icon sizes into packaging/icons/"
