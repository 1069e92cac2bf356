#!/usr/bin/env python3
"""Writes the SVG sources of the older launchers' art into tools/art/, in the
style of the round buttons' white icons (a soft shadow under a white shape):

- icon_share.svg: the win panel's share button (three linked dots);
- icon_sling.svg: the launchers menu's classic slingshot (a fork with its band);
- icon_swipe.svg: the launchers menu's swipe kick (a ball on a curved arrow);
- icon_throw.svg: the launchers menu's drag-and-throw (a ball over a dotted arc).

Run:  python3 tools/art/make_launchers_art.py
then render each new SVG (see docs/assets.md):
  rsvg-convert --format=png --background-color=none -o data/art/NAME.png tools/art/NAME.svg
  python3 tools/art/png_rgba.py data/art/NAME.png
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
        '<defs>\n<filter id="ish" x="-0.3" y="-0.3" width="1.6" height="1.6">'
        '<feGaussianBlur stdDeviation="2.5"/></filter>\n</defs>\n')


def icon(shape):
    """The shape in black, blurred and faint, a little below; then in white."""
    shadow = shape.replace("#FFFFFF", "#000000")
    return (HEAD + f'<g transform="translate(0 4)" opacity="0.25" filter="url(#ish)">{shadow}</g>{shape}\n</svg>\n')


def share():
    dots = [(88, 34), (40, 64), (88, 94)]
    lines = "".join(f'<path d="M{dots[1][0]},{dots[1][1]} L{x},{y}" stroke="#FFFFFF" stroke-width="9" '
                    f'stroke-linecap="round"/>' for x, y in (dots[0], dots[2]))
    circles = "".join(f'<circle cx="{x}" cy="{y}" r="15" fill="#FFFFFF"/>' for x, y in dots)
    return icon(f"<g>{lines}{circles}</g>")


def sling():
    fork = ('<path d="M64,112 L64,70 M64,70 L38,30 M64,70 L90,30" stroke="#FFFFFF" stroke-width="13" '
            'stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
    band = '<path d="M38,30 Q64,62 90,30" stroke="#FFFFFF" stroke-width="5" fill="none"/>'
    ball = '<circle cx="64" cy="46" r="10" fill="#FFFFFF"/>'
    return icon(f"<g>{fork}{band}{ball}</g>")


def swipe():
    arrow = ('<path d="M24,100 C30,40 80,86 96,34" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" '
             'fill="none"/><path d="M80,30 L100,24 L104,46 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" '
             'stroke-linejoin="round"/>')
    ball = '<circle cx="24" cy="100" r="13" fill="#FFFFFF"/>'
    return icon(f"<g>{arrow}{ball}</g>")


def throw():
    dots = "".join(f'<circle cx="{24 + 10 * i}" cy="{100 - 9 * i + 0.75 * i * i:.1f}" r="4.5" fill="#FFFFFF"/>'
                   for i in range(1, 10))
    ball = '<circle cx="24" cy="100" r="13" fill="#FFFFFF"/>'
    return icon(f"<g>{dots}{ball}</g>")


def main():
    for name, make in (("icon_share", share), ("icon_sling", sling), ("icon_swipe", swipe), ("icon_throw", throw)):
        path = os.path.join(HERE, name + ".svg")
        with open(path, "w", encoding="utf-8") as out:
            out.write(make())
        print(os.path.relpath(path, os.path.join(HERE, "..", "..")))


if __name__ == "__main__":
    main()
