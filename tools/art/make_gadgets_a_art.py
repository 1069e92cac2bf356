#!/usr/bin/env python3
"""Writes the SVG sources of the teleporter marks, the magnet, the bubble,
the fan's air, the bounce pad and the flipper into tools/art/.

Run:  python3 tools/art/make_gadgets_a_art.py
then render each picture:
  rsvg-convert --format=png --background-color=none -o data/art/NAME.png tools/art/NAME.svg
  python3 tools/art/png_rgba.py data/art/NAME.png

Same look as the rest of the art (tools/art/make_art.py): soft dark
outlines, light from the top left, the palette of the pins, holders and
planks. Every picture holds 200 pixels per world unit. The teleporter marks
are white so that a portal's tint colours them with its ring; the two ends
differ by shape (a round eye for A, a diamond for B), and both point their
arrow along the portal's exit direction (up in the picture).
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

STEEL_L, STEEL, STEEL_D, STEEL_O = "#EEF2F6", "#AEB8C4", "#7C8794", "#434B56"
WOOD_L, WOOD, WOOD_D, WOOD_O = "#E4A96A", "#C6874A", "#9A5E2E", "#5A3418"
RED_L, RED, RED_D, RED_O = "#FF8A6A", "#E8432E", "#B8281A", "#7E1E0E"
RUBBER_L, RUBBER, RUBBER_D = "#B24B3A", "#7E2B20", "#4A1811"


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def stops(items):
    return "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a)) for o, c, a in items)


def lin(id_, x1, y1, x2, y2, items):
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="objectBoundingBox">%s'
            '</linearGradient>\n' % (id_, f(x1), f(y1), f(x2), f(y2), stops(items)))


def rad(id_, cx, cy, r, items, fx=None, fy=None):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" gradientUnits="objectBoundingBox">%s'
            '</radialGradient>\n' % (id_, f(cx), f(cy), f(r), f(cx if fx is None else fx), f(cy if fy is None else fy),
                                     stops(items)))


def blur(id_, sd, margin=0.5):
    return ('<filter id="%s" x="-%s" y="-%s" width="%s" height="%s"><feGaussianBlur stdDeviation="%s"/></filter>\n'
            % (id_, f(margin), f(margin), f(1 + 2 * margin), f(1 + 2 * margin), f(sd)))


def write(name, w, h, body, defs=""):
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>\n%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))
    with open(os.path.join(HERE, name + ".svg"), "w") as out:
        out.write(text)


def path(points, close=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if close else "")


# --- teleporter marks ------------------------------------------------------------

def teleport_mark(name, centre_shape):
    """The middle of a portal: a dark hole with an arrow to the exit side over
    a round eye (A) or a diamond (B), white with a dark rim."""
    S = 200
    defs = blur("mg", 4, 0.4)
    defs += rad("hole", 0.5, 0.5, 0.5, [(0, "#2A2440", 0.55), (0.7, "#3A3452", 0.35), (1, "#3A3452", 0)])
    arrow = path([(100, 22), (134, 60), (116, 60), (116, 74), (84, 74), (84, 60), (66, 60)])
    # The way through: a dark hole inside the ring.
    body = '<circle cx="100" cy="100" r="92" fill="url(#hole)"/>'
    body += '<path d="%s" fill="#FFFFFF" opacity="0.55" filter="url(#mg)"/>' % arrow
    body += '<path d="%s" fill="#FFFFFF" stroke="#3A3452" stroke-width="5" stroke-linejoin="round"/>' % arrow
    cy = 118
    if centre_shape == "eye":
        body += '<circle cx="100" cy="%d" r="30" fill="#FFFFFF" opacity="0.5" filter="url(#mg)"/>' % cy
        body += '<circle cx="100" cy="%d" r="26" fill="#FFFFFF" stroke="#3A3452" stroke-width="5"/>' % cy
        body += '<circle cx="100" cy="%d" r="11" fill="#3A3452" opacity="0.85"/>' % cy
        body += '<circle cx="95" cy="%d" r="4" fill="#FFFFFF"/>' % (cy - 5)
    else:
        d = path([(100, cy - 32), (132, cy), (100, cy + 32), (68, cy)])
        body += '<path d="%s" fill="#FFFFFF" opacity="0.5" filter="url(#mg)"/>' % d
        body += '<path d="%s" fill="#FFFFFF" stroke="#3A3452" stroke-width="5" stroke-linejoin="round"/>' % d
        inner = path([(100, cy - 13), (113, cy), (100, cy + 13), (87, cy)])
        body += '<path d="%s" fill="#3A3452" opacity="0.85"/>' % inner
    write(name, S, S, body, defs)


# --- magnet ------------------------------------------------------------------------

def horseshoe(outer=78, inner=34, cx=100, top=104, leg=66):
    """A U opening downwards: the arch's centre at (cx, top), legs `leg` long."""
    yb = top + leg
    return ("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s L%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s Z" % (
        f(cx - outer), f(yb), f(cx - outer), f(top), f(outer), f(outer), f(cx + outer), f(top),
        f(cx + outer), f(yb), f(cx + inner), f(yb), f(cx + inner), f(top), f(inner), f(inner),
        f(cx - inner), f(top), f(cx - inner), f(yb)))


def magnet(name, lit):
    S = 200
    defs = lin("mr", 0, 0, 1, 1, [(0, RED_L, 1), (0.4, RED, 1), (1, RED_D, 1)])
    defs += lin("ms", 0, 0, 0, 1, [(0, STEEL_L, 1), (0.5, STEEL, 1), (1, STEEL_D, 1)])
    defs += lin("mhot", 0, 0, 0, 1, [(0, "#FFFDF0", 1), (0.5, "#FFF0B0", 1), (1, "#E8C860", 1)])
    defs += blur("mb", 3, 0.4) + blur("mglow", 9, 0.6)
    defs += rad("mhalo", 0.5, 0.5, 0.5, [(0, "#FFF6B0", 0.95), (0.5, "#FFE680", 0.5), (1, "#FFE680", 0)])
    body = ""
    shoe = horseshoe()
    if lit:
        # Live: the whole magnet glows, most of all at the poles.
        body += '<path d="%s" fill="none" stroke="#FFE680" stroke-width="18" opacity="0.9" ' \
                'filter="url(#mglow)"/>' % shoe
        body += '<ellipse cx="100" cy="176" rx="98" ry="28" fill="url(#mhalo)"/>'
        for x in (44, 156):
            body += '<circle cx="%d" cy="176" r="34" fill="url(#mhalo)"/>' % x
    body += '<path d="%s" fill="url(#mr)"/>' % shoe
    # Shading and a highlight along the arch, light from the top left.
    body += '<path d="M36,150 L36,106 A64,64 0 0 1 84,44" fill="none" stroke="#FFFFFF" stroke-width="7" ' \
            'stroke-linecap="round" opacity="0.55" filter="url(#mb)"/>'
    body += '<path d="M168,108 L168,150" stroke="%s" stroke-width="9" stroke-linecap="round" opacity="0.5"/>' % RED_O
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (shoe, RED_O)
    # Steel pole pieces.
    for x0 in (22, 134):
        body += '<rect x="%d" y="150" width="44" height="40" rx="5" ry="5" fill="url(#%s)" stroke="%s" ' \
                'stroke-width="6" stroke-linejoin="round"/>' % (x0, "mhot" if lit else "ms", STEEL_O)
        body += '<path d="M%d,158 L%d,158" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" ' \
                'opacity="0.8"/>' % (x0 + 8, x0 + 30)
    # Polarity marks on the arch.
    body += '<path d="M40,118 L52,118 M46,112 L46,124" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
    body += '<path d="M148,118 L160,118" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
    if lit:
        for dy, op in ((0, 1.0), (10, 0.6)):
            zig = path([(66, 172 + dy), (80, 162 + dy), (92, 178 + dy), (106, 162 + dy), (120, 178 + dy),
                        (134, 170 + dy)], close=False)
            body += '<path d="%s" fill="none" stroke="#FFF2A0" stroke-width="6" stroke-linejoin="round" ' \
                    'stroke-linecap="round" opacity="%s" filter="url(#mb)"/>' % (zig, f(op))
            body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linejoin="round" ' \
                    'stroke-linecap="round" opacity="%s"/>' % (zig, f(op))
    write(name, S, S, body, defs)


# --- bubble ------------------------------------------------------------------------

def bubble():
    """A soap bubble that reads on every sky: a clear middle (the caught ball
    shows through), a tinted film that thickens towards a two-tone rim (dark
    outside for light skies, white inside for dark ones), colours swirling in
    the film and a bright window of light at the top left."""
    S = 200
    defs = rad("bf", 0.5, 0.5, 0.5, [(0, "#E8F8FF", 0.06), (0.62, "#BDEBFF", 0.14), (0.84, "#8ED6FA", 0.34),
                                      (1, "#5DB6EA", 0.62)])
    defs += lin("bi", 0, 0, 1, 1, [(0, "#FF6FD2", 0.9), (0.3, "#6FE4FF", 0.75), (0.55, "#9CFF8A", 0.7),
                                    (0.8, "#FFD060", 0.85), (1, "#FF8AD8", 0.9)])
    defs += blur("bb", 3, 0.4) + blur("bb2", 1.5, 0.4) + blur("bsh", 4, 0.3)
    # A soft dark halo just outside the rim lifts the bubble off white clouds.
    body = '<circle cx="100" cy="100" r="93" fill="none" stroke="#1B4F7A" stroke-width="7" opacity="0.35" ' \
           'filter="url(#bsh)"/>'
    body += '<circle cx="100" cy="100" r="92" fill="url(#bf)"/>'
    # The film's colours near the rim.
    body += '<circle cx="100" cy="100" r="83" fill="none" stroke="url(#bi)" stroke-width="10" opacity="0.85"/>'
    # The rim: dark outside, white inside.
    body += '<circle cx="100" cy="100" r="92" fill="none" stroke="#1F6FA8" stroke-width="5.5"/>'
    body += '<circle cx="100" cy="100" r="88" fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.85"/>'
    # Light from the top left: a window-shaped shine and a dot; a faint one below right.
    body += '<path d="M34,92 A68,68 0 0 1 92,30" fill="none" stroke="#FFFFFF" stroke-width="16" ' \
            'stroke-linecap="round" opacity="0.75" filter="url(#bb)"/>'
    body += '<path d="M38,88 A63,63 0 0 1 88,35" fill="none" stroke="#FFFFFF" stroke-width="8" ' \
            'stroke-linecap="round"/>'
    body += '<circle cx="112" cy="34" r="7" fill="#FFFFFF" filter="url(#bb2)"/>'
    body += '<circle cx="112" cy="34" r="4.5" fill="#FFFFFF"/>'
    body += '<path d="M156,142 A68,68 0 0 1 122,166" fill="none" stroke="#FFFFFF" stroke-width="6" ' \
            'stroke-linecap="round" opacity="0.7" filter="url(#bb2)"/>'
    write("bubble", S, S, body, defs)


# --- fan air -----------------------------------------------------------------------

def air_curl():
    """One puff of a fan's air: a curl of wind, white with a blue-grey edge so
    that it shows on pale skies as on dark ones. Particles turn as they fly,
    so the curl may point any way."""
    S = 64
    curl = "M10,40 C10,22 26,12 40,16 C52,19 56,32 48,40 C42,46 32,44 32,36 C32,31 37,29 40,32"
    tail = "M6,52 C20,56 38,56 56,50"
    body = ""
    for d in (curl, tail):
        body += '<path d="%s" fill="none" stroke="#4E7898" stroke-width="8.5" stroke-linecap="round" ' \
                'opacity="0.7"/>' % d
    for d in (curl, tail):
        body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>' % d
    write("air_curl", S, S, body)


# --- bounce pad ----------------------------------------------------------------------

def bounce_pad():
    W, H = 240, 120
    defs = lin("bs", 0, 0, 0, 1, [(0, STEEL_L, 1), (0.5, STEEL, 1), (1, STEEL_D, 1)])
    defs += lin("bt", 0, 0, 0, 1, [(0, "#FF9A5A", 1), (0.45, RED, 1), (1, RED_D, 1)])
    defs += blur("bg", 2, 0.3)
    # The coil: a zig-zag of steel wire between base and top.
    zig = [(52, 92)]
    for i in range(1, 6):
        zig.append((52 + 136 * (i % 2), 92 - i * 11))
    zig.append((120, 30))
    wire = path([(x, y) for x, y in zig], close=False)
    body = '<path d="%s" fill="none" stroke="%s" stroke-width="13" stroke-linejoin="round" ' \
           'stroke-linecap="round"/>' % (wire, STEEL_O)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round" ' \
            'stroke-linecap="round"/>' % (wire, STEEL)
    body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round" ' \
            'stroke-linecap="round" opacity="0.7" transform="translate(-1 -2)"/>' % wire
    # Base plate, bolted.
    body += '<rect x="10" y="92" width="220" height="24" rx="7" ry="7" fill="url(#bs)" stroke="%s" ' \
            'stroke-width="5"/>' % STEEL_O
    body += '<path d="M22,99 L218,99" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
    for x in (28, 212):
        body += '<circle cx="%d" cy="106" r="5" fill="%s" stroke="%s" stroke-width="2"/>' % (x, STEEL_D, STEEL_O)
    # The springing top: a rubber cushion, dome-shaped.
    top = "M14,34 Q14,8 120,6 Q226,8 226,34 L226,40 Q226,46 218,46 L22,46 Q14,46 14,40 Z"
    body += '<path d="%s" fill="url(#bt)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (top, RED_O)
    body += '<path d="M36,22 Q120,10 204,22" fill="none" stroke="#FFFFFF" stroke-width="5" ' \
            'stroke-linecap="round" opacity="0.7" filter="url(#bg)"/>'
    body += '<path d="M40,20 Q80,14 116,13" fill="none" stroke="#FFFFFF" stroke-width="3" ' \
            'stroke-linecap="round" opacity="0.95"/>'
    # Up chevrons on the cushion: it throws.
    for x in (92, 120, 148):
        body += '<path d="M%d,38 L%d,28 L%d,38" fill="none" stroke="#FFE1C8" stroke-width="3.5" ' \
                'stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>' % (x - 8, x, x + 8)
    write("bounce_pad", W, H, body, defs)


# --- flipper -----------------------------------------------------------------------

def flipper():
    """A tapered paddle with its pivot at the left end."""
    W, H = 280, 80
    defs = lin("fw", 0, 0, 0, 1, [(0, WOOD_L, 1), (0.5, WOOD, 1), (1, WOOD_D, 1)])
    defs += lin("fs", 0, 0, 0, 1, [(0, STEEL_L, 1), (0.5, STEEL, 1), (1, STEEL_D, 1)])
    defs += lin("fr", 0, 0, 0, 1, [(0, RUBBER_L, 1), (1, RUBBER, 1)])
    defs += blur("fb", 2, 0.3)
    # Round at the pivot (r 30 around (40, 40)), narrowing to a round tip (r 12 at (260, 40)).
    r0, r1, x0, x1, y = 30, 12, 40, 262, 40
    a = math.asin((r0 - r1) / (x1 - x0))
    top0 = (x0 + r0 * math.sin(a), y - r0 * math.cos(a))
    top1 = (x1 + r1 * math.sin(a), y - r1 * math.cos(a))
    bot1 = (x1 + r1 * math.sin(a), y + r1 * math.cos(a))
    bot0 = (x0 + r0 * math.sin(a), y + r0 * math.cos(a))
    shape = ("M%s,%s L%s,%s A%d,%d 0 0 1 %s,%s L%s,%s A%d,%d 0 1 1 %s,%s Z" % (
        f(top0[0]), f(top0[1]), f(top1[0]), f(top1[1]), r1, r1, f(bot1[0]), f(bot1[1]),
        f(bot0[0]), f(bot0[1]), r0, r0, f(top0[0]), f(top0[1])))
    body = '<path d="%s" fill="url(#fw)"/>' % shape
    # A rubber edge on the hitting side (the top), and the grain.
    body += '<path d="M%s,%s L%s,%s" stroke="url(#fr)" stroke-width="7" stroke-linecap="round"/>' % (
        f(top0[0] + 6), f(top0[1] + 4), f(top1[0] - 2), f(top1[1] + 3))
    body += '<path d="M78,42 Q150,38 230,41" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" ' \
            'opacity="0.55"/>' % WOOD_D
    body += '<path d="M96,50 Q160,48 214,47" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" ' \
            'opacity="0.45"/>' % WOOD_D
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (shape, WOOD_O)
    # The pivot bolt.
    body += '<circle cx="40" cy="40" r="14" fill="url(#fs)" stroke="%s" stroke-width="4"/>' % STEEL_O
    body += '<path d="M32,40 L48,40" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % STEEL_O
    body += '<circle cx="36" cy="35" r="3" fill="#FFFFFF" opacity="0.85"/>'
    write("flipper", W, H, body, defs)


def main():
    teleport_mark("teleport_mark_a", "eye")
    teleport_mark("teleport_mark_b", "diamond")
    magnet("magnet_off", False)
    magnet("magnet_on", True)
    bubble()
    air_curl()
    bounce_pad()
    flipper()


if __name__ == "__main__":
    main()
