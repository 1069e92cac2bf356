#!/usr/bin/env python3
"""Writes the SVG sources of the pin game's machines into tools/art/: the
laser, the bomb and its blast, the cannon, the push switch, the spinning
triangle and the fan.

Run:  python3 tools/art/make_machine_art.py
then render each as the other pictures are:
  rsvg-convert --format=png --background-color=none -o data/art/NAME.png tools/art/NAME.svg
  python3 tools/art/png_rgba.py data/art/NAME.png

The pictures follow the palette of tools/art/make_art.py (steel, wood, stone,
soft dark outlines, the light from the top left). What can hurt the ball
(the laser, the bomb) carries red and black; what the ball may use (the
switch, the fan) carries the steel of the holders. Each has a shape of its
own, so a player tells them apart without the colours.
Standard library only; every picture is drawn at 200 pixels a world unit.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

WOOD_L, WOOD, WOOD_D, WOOD_O = "#E4A96A", "#C6874A", "#9A5E2E", "#5A3418"
STEEL_L, STEEL, STEEL_D, STEEL_O = "#EEF2F6", "#AEB8C4", "#7C8794", "#434B56"
IRON_L, IRON, IRON_D, IRON_O = "#6B7482", "#3F4652", "#262B33", "#14171C"
HOT_L, HOT, HOT_D = "#FFD2C8", "#FF3B2F", "#B3120C"
GOLD_L, GOLD, GOLD_D, GOLD_O = "#FFE680", "#FFC21F", "#F59E0B", "#B8690A"

OUT = {}


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(name, w, h, body, defs=""):
    OUT[name] = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
        "<defs>\n%s\n</defs>\n%s\n</svg>\n" % (w, h, w, h, defs, body)
    )


def stops(items):
    return "".join(
        '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(rest[0] if rest else 1))
        for o, c, *rest in items
    )


def lin(id_, x1, y1, x2, y2, items):
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="objectBoundingBox">%s'
            "</linearGradient>\n" % (id_, f(x1), f(y1), f(x2), f(y2), stops(items)))


def rad(id_, cx, cy, r, items, fx=None, fy=None):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" gradientUnits="objectBoundingBox">%s'
            "</radialGradient>\n" % (id_, f(cx), f(cy), f(r), f(cx if fx is None else fx),
                                     f(cy if fy is None else fy), stops(items)))


def blur(id_, sd):
    return ('<filter id="%s" x="-0.5" y="-0.5" width="2" height="2"><feGaussianBlur stdDeviation="%s"/></filter>\n'
            % (id_, f(sd)))


def rrect(x, y, w, h, r, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" %s/>' % (f(x), f(y), f(w), f(h), f(r), f(r), extra)


def bolt(cx, cy, r):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.8"/>'
            % (f(cx), f(cy), f(r), STEEL, STEEL_O, f(r * 0.45), f(cx - r * 0.3), f(cy - r * 0.3), f(r * 0.38)))


def poly(pts):
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts) + " Z"


# ---------------------------------------------------------------- laser
def make_laser():
    # The emitter: a squat steel housing bolted to a plate, its lens on the
    # right. The receiver at the beam's far end is the same picture mirrored.
    defs = lin("lh", 0, 0, 0, 1, [(0, STEEL_L), (0.45, STEEL), (1, STEEL_D)])
    defs += lin("lp", 0, 0, 0, 1, [(0, "#5C6573"), (1, IRON_D)])
    defs += rad("lens", 0.4, 0.35, 0.6, [(0, "#FFFFFF"), (0.25, HOT_L), (0.6, HOT), (1, HOT_D)])
    defs += blur("lg", 4)
    body = rrect(6, 10, 18, 80, 5, 'fill="url(#lp)" stroke="%s" stroke-width="4"' % IRON_O)
    body += rrect(18, 22, 58, 56, 10, 'fill="url(#lh)" stroke="%s" stroke-width="4"' % STEEL_O)
    body += '<path d="M26,30 L66,30" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
    # hazard stripes on the housing's belly
    for i in range(4):
        x = 28 + i * 11
        body += '<path d="M%d,66 L%d,74 L%d,74 L%d,66 Z" fill="%s" opacity="0.9"/>' % (x, x - 6, x - 1, x + 5, IRON)
    # A yellow and black warning band, and a red lamp on top that stays lit
    # while the beam is off: the emitter reads as a laser even then.
    body += rrect(18, 44, 58, 12, 0, 'fill="#FFC83A"')
    for i in range(5):
        x = 20 + i * 12
        body += '<path d="M%d,44 L%d,44 L%d,56 L%d,56 Z" fill="%s"/>' % (x, x + 6, x + 1, x - 5, IRON_O)
    body += rrect(18, 22, 58, 56, 10, 'fill="none" stroke="%s" stroke-width="4"' % STEEL_O)
    body += rrect(38, 8, 18, 14, 4, 'fill="%s" stroke="%s" stroke-width="3"' % (IRON, IRON_O))
    body += '<circle cx="47" cy="10" r="9" fill="%s" opacity="0.6" filter="url(#lg)"/>' % HOT
    body += '<circle cx="47" cy="11" r="5" fill="url(#lens)" stroke="%s" stroke-width="2"/>' % HOT_D
    body += rrect(70, 34, 22, 32, 6, 'fill="%s" stroke="%s" stroke-width="4"' % (IRON, IRON_O))
    body += '<circle cx="91" cy="50" r="15" fill="%s" opacity="0.7" filter="url(#lg)"/>' % HOT
    body += '<circle cx="89" cy="50" r="10" fill="url(#lens)" stroke="%s" stroke-width="2.5"/>' % HOT_D
    body += bolt(15, 20, 4) + bolt(15, 80, 4)
    svg("laser_emitter", 100, 100, body, defs)

    # The beam: a hot core in a red glow, even along its length so that it
    # stretches to any span; only its top and bottom fade.
    defs = lin("bg", 0, 0, 0, 1, [(0, HOT, 0), (0.22, HOT, 0.35), (0.4, "#FF6A5C", 0.95), (0.5, "#FFF4F0"),
                                  (0.6, "#FF6A5C", 0.95), (0.78, HOT, 0.35), (1, HOT, 0)])
    body = '<rect x="0" y="0" width="64" height="32" fill="url(#bg)"/>'
    # thin dark edges keep the red from melting into a warm sky
    body += '<rect x="0" y="9" width="64" height="1.5" fill="#5A0E08" opacity="0.55"/>'
    body += '<rect x="0" y="21.5" width="64" height="1.5" fill="#5A0E08" opacity="0.55"/>'
    body += '<rect x="0" y="13.5" width="64" height="5" fill="#FFFFFF" opacity="0.95"/>'
    svg("laser_beam", 64, 32, body, defs)


# ---------------------------------------------------------------- bomb
def make_bomb():
    # A round black bomb with a brass collar and a lit fuse curling up to the
    # right: round like the balls, but the fuse and its spark set it apart.
    defs = rad("bm", 0.36, 0.34, 0.72, [(0, "#7A8494"), (0.3, IRON), (0.8, IRON_D), (1, "#101318")], 0.3, 0.26)
    defs += lin("cl", 0, 0, 1, 0, [(0, GOLD_D), (0.35, GOLD_L), (0.7, GOLD), (1, GOLD_O)])
    defs += rad("sp", 0.5, 0.5, 0.5, [(0, "#FFFFFF"), (0.3, GOLD_L), (0.65, "#FF8A2A", 0.8), (1, "#FF5A1F", 0)])
    defs += blur("bh", 3.5)
    body = '<circle cx="56" cy="72" r="44" fill="url(#bm)" stroke="%s" stroke-width="5"/>' % IRON_O
    body += ('<ellipse cx="40" cy="55" rx="15" ry="9" fill="#FFFFFF" opacity="0.45" filter="url(#bh)" '
             'transform="rotate(-35 40 55)"/>')
    body += '<ellipse cx="37" cy="52" rx="6" ry="3.5" fill="#FFFFFF" opacity="0.85" transform="rotate(-35 37 52)"/>'
    # the collar, turned towards the fuse
    body += ('<g transform="rotate(35 80 34)">%s<path d="M70,27 L90,27" stroke="#FFF4C0" stroke-width="2" '
             'stroke-linecap="round" opacity="0.8"/></g>' % rrect(66, 24, 28, 16, 4,
                                                               'fill="url(#cl)" stroke="%s" stroke-width="3.5"' % GOLD_O))
    body += ('<path d="M88,26 Q96,12 106,14 Q112,15 110,8" fill="none" stroke="#6A4A2A" stroke-width="5" '
             'stroke-linecap="round"/>')
    body += ('<path d="M88,26 Q96,12 106,14 Q112,15 110,8" fill="none" stroke="#C9A070" stroke-width="2" '
             'stroke-linecap="round" stroke-dasharray="3 4"/>')
    body += '<circle cx="110" cy="8" r="8" fill="url(#sp)"/>'
    for a in range(0, 360, 60):
        x, y = 110 + 7 * math.cos(math.radians(a)), 8 + 7 * math.sin(math.radians(a))
        body += '<path d="M110,8 L%s,%s" stroke="#FFF4C0" stroke-width="1.6" stroke-linecap="round"/>' % (f(x), f(y))
    svg("bomb", 120, 120, body, defs)

    # A soft puff of smoke for the blast's cloud (tinted by its particles).
    defs = rad("pf", 0.45, 0.4, 0.6, [(0, "#FFFFFF"), (0.55, "#F2F2F2", 0.85), (1, "#DADADA", 0)])
    body = ''.join('<circle cx="%s" cy="%s" r="%s" fill="url(#pf)"/>' % (f(x), f(y), f(r))
                   for x, y, r in ((30, 36, 22), (44, 28, 16), (22, 26, 14), (36, 20, 13)))
    svg("puff", 64, 64, body, defs)


# ---------------------------------------------------------------- cannon
def make_cannon():
    # The barrel points right from its pivot (the picture's left third), so
    # that turning the picture aims it.
    defs = lin("br", 0, 0, 0, 1, [(0, IRON_L), (0.35, IRON), (0.8, IRON_D), (1, "#111418")])
    defs += lin("rg", 0, 0, 0, 1, [(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)])
    body = '<path d="M34,20 L146,26 L146,54 L34,60 Q14,60 14,40 Q14,20 34,20 Z" fill="url(#br)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % IRON_O
    body += rrect(138, 18, 16, 44, 5, 'fill="url(#br)" stroke="%s" stroke-width="4"' % IRON_O)
    body += rrect(70, 22, 10, 36, 3, 'fill="url(#rg)" stroke="%s" stroke-width="2.5"' % GOLD_O)
    body += rrect(104, 24, 9, 32, 3, 'fill="url(#rg)" stroke="%s" stroke-width="2.5"' % GOLD_O)
    body += '<path d="M30,28 L136,31" stroke="#9AA4B2" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
    body += '<circle cx="40" cy="40" r="9" fill="%s" stroke="%s" stroke-width="3"/>' % (STEEL, STEEL_O)
    body += '<circle cx="37.5" cy="37.5" r="3" fill="#FFFFFF" opacity="0.8"/>'
    svg("cannon_barrel", 160, 80, body, defs)

    # The carriage: a wooden cradle on one big spoked wheel.
    defs = lin("cw", 0, 0, 0, 1, [(0, WOOD_L), (0.3, WOOD), (1, WOOD_D)])
    defs += rad("wh", 0.4, 0.35, 0.7, [(0, WOOD_L), (0.6, WOOD), (1, WOOD_D)])
    body = '<path d="M14,64 L30,18 L58,18 L62,40 L96,40 L112,18 L126,18 L132,64 Z" fill="url(#cw)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % WOOD_O
    body += '<path d="M32,26 L56,26" stroke="#F4C98F" stroke-width="3" stroke-linecap="round" opacity="0.9"/>'
    body += '<circle cx="72" cy="76" r="30" fill="url(#wh)" stroke="%s" stroke-width="5"/>' % WOOD_O
    body += '<circle cx="72" cy="76" r="21" fill="none" stroke="%s" stroke-width="3" opacity="0.7"/>' % WOOD_D
    for a in range(0, 180, 30):
        dx, dy = 21 * math.cos(math.radians(a)), 21 * math.sin(math.radians(a))
        body += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (
            f(72 - dx), f(76 - dy), f(72 + dx), f(76 + dy), WOOD_O)
    body += '<circle cx="72" cy="76" r="7" fill="%s" stroke="%s" stroke-width="3"/>' % (STEEL, STEEL_O)
    body += '<path d="M50,56 Q58,50 66,49" fill="none" stroke="#F4C98F" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    svg("cannon_base", 144, 110, body, defs)

    # The cannon ball: iron, with a rim of light; smaller and darker than
    # the player's ball.
    defs = rad("cb", 0.36, 0.32, 0.72, [(0, "#8E98A8"), (0.3, IRON_L), (0.75, IRON), (1, IRON_D)], 0.3, 0.26)
    defs += blur("cbh", 2)
    body = '<circle cx="30" cy="30" r="26" fill="url(#cb)" stroke="%s" stroke-width="4"/>' % IRON_O
    body += '<ellipse cx="21" cy="19" rx="8" ry="5" fill="#FFFFFF" opacity="0.55" filter="url(#cbh)" transform="rotate(-35 21 19)"/>'
    body += '<path d="M44,40 A18,18 0 0 1 34,47" fill="none" stroke="#8E98A8" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>'
    svg("cannon_ball", 60, 60, body, defs)


# ---------------------------------------------------------------- push switch
def make_switch():
    # A stone-grey plate with a dome on top: raised and red until the ball
    # presses it, then sunk flat into its collar and green.
    def plate():
        return (rrect(4, 52, 152, 24, 8, 'fill="url(#sp)" stroke="%s" stroke-width="4"' % STEEL_O)
                + '<path d="M14,58 L146,58" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
                + bolt(18, 66, 4.5) + bolt(142, 66, 4.5))

    defs = lin("sp", 0, 0, 0, 1, [(0, STEEL_L), (0.45, STEEL), (1, STEEL_D)])
    defs += lin("sc", 0, 0, 0, 1, [(0, STEEL), (1, STEEL_D)])
    defs += rad("up", 0.38, 0.3, 0.75, [(0, "#FFB0A0"), (0.35, "#F0503C"), (1, "#A51E12")], 0.32, 0.22)
    defs += rad("dn", 0.38, 0.3, 0.75, [(0, "#C8F5A0"), (0.4, "#6CC84A"), (1, "#2E7A22")], 0.32, 0.22)
    collar = rrect(38, 42, 84, 16, 6, 'fill="url(#sc)" stroke="%s" stroke-width="4"' % STEEL_O)
    up = plate() + collar
    up += '<path d="M46,46 Q46,6 80,6 Q114,6 114,46 Z" fill="url(#up)" stroke="#6A140C" stroke-width="4" stroke-linejoin="round"/>'
    up += '<ellipse cx="66" cy="20" rx="12" ry="6" fill="#FFFFFF" opacity="0.7" transform="rotate(-20 66 20)"/>'
    svg("switch_up", 160, 80, up, defs)
    down = plate() + collar
    down += '<path d="M46,46 Q46,34 80,34 Q114,34 114,46 Z" fill="url(#dn)" stroke="#1E4A16" stroke-width="4" stroke-linejoin="round"/>'
    down += '<ellipse cx="68" cy="39" rx="10" ry="2.5" fill="#FFFFFF" opacity="0.7"/>'
    svg("switch_down", 160, 80, down, defs)


# ---------------------------------------------------------------- spinning triangle
def make_triangle():
    # A steel frame in the shape of a triangle round a hub; the spinner's
    # colliders lie along its three bars.
    side = 240.0
    h = side * math.sqrt(3) / 2
    W, H = 280, 256
    cx, cy = W / 2, 22 + h * 2 / 3  # the centroid, which the picture turns about
    pts = [(cx, cy - h * 2 / 3), (cx + side / 2, cy + h / 3), (cx - side / 2, cy + h / 3)]
    d = poly(pts)
    defs = lin("tg", 0, 0, 0, 1, [(0, STEEL_L), (0.5, STEEL), (1, STEEL_D)])
    body = '<path d="%s" fill="none" stroke="%s" stroke-width="34" stroke-linejoin="round"/>' % (d, STEEL_O)
    body += '<path d="%s" fill="none" stroke="url(#tg)" stroke-width="26" stroke-linejoin="round"/>' % d
    body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round" opacity="0.5" transform="translate(-3 -4)"/>' % d
    for x, y in pts:
        body += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            f(cx), f(cy), f(cx + (x - cx) * 0.82), f(cy + (y - cy) * 0.82), STEEL_O)
        body += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (
            f(cx), f(cy), f(cx + (x - cx) * 0.82), f(cy + (y - cy) * 0.82), STEEL)
        body += bolt(x, y, 7)
    body += '<circle cx="%s" cy="%s" r="17" fill="url(#tg)" stroke="%s" stroke-width="4"/>' % (f(cx), f(cy), STEEL_O)
    body += bolt(cx, cy, 7)
    svg("triangle", W, H, body, defs)


# ---------------------------------------------------------------- fan
def make_fan():
    # The fan faces the player: a round cage on a stand and four broad blades
    # inside that turn (its air is drawn with the smoke puff).
    defs = lin("fs", 0, 0, 0, 1, [(0, STEEL_L), (0.45, STEEL), (1, STEEL_D)])
    defs += rad("fb", 0.5, 0.5, 0.5, [(0, "#4E5663"), (1, "#2C313A")])
    body = '<path d="M74,150 L86,150 L96,190 L64,190 Z" fill="url(#fs)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % STEEL_O
    body += rrect(30, 184, 100, 14, 6, 'fill="url(#fs)" stroke="%s" stroke-width="4"' % STEEL_O)
    body += '<circle cx="80" cy="82" r="72" fill="url(#fb)" stroke="%s" stroke-width="5"/>' % STEEL_O
    body += '<circle cx="80" cy="82" r="64" fill="none" stroke="url(#fs)" stroke-width="9"/>'
    body += '<path d="M30,46 A62,62 0 0 1 80,20" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    svg("fan_frame", 160, 200, body, defs)

    defs = lin("bl", 0, 0, 1, 1, [(0, "#F6F9FC"), (0.5, "#C9D2DC"), (1, "#8E99A6")])
    body = ""
    for a in (0, 90, 180, 270):
        body += ('<path d="M60,60 C58,40 50,12 64,6 C80,0 88,22 72,54 Z" fill="url(#bl)" stroke="%s" '
                 'stroke-width="3.5" stroke-linejoin="round" transform="rotate(%d 60 60)"/>' % (STEEL_O, a))
    body += '<circle cx="60" cy="60" r="13" fill="%s" stroke="%s" stroke-width="3.5"/>' % (STEEL, STEEL_O)
    body += '<circle cx="56" cy="56" r="4" fill="#FFFFFF" opacity="0.85"/>'
    svg("fan_blades", 120, 120, body, defs)

    # The cage's front wires, drawn over the turning blades.
    body = '<circle cx="80" cy="82" r="60" fill="none" stroke="%s" stroke-width="2.5" opacity="0.9"/>' % STEEL
    body += '<circle cx="80" cy="82" r="40" fill="none" stroke="%s" stroke-width="2.5" opacity="0.9"/>' % STEEL
    for a in range(0, 180, 30):
        dx, dy = 60 * math.cos(math.radians(a)), 60 * math.sin(math.radians(a))
        body += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="2.5" opacity="0.9"/>' % (
            f(80 - dx), f(82 - dy), f(80 + dx), f(82 + dy), STEEL)
    body += '<circle cx="80" cy="82" r="10" fill="url(#fs)" stroke="%s" stroke-width="3"/>' % STEEL_O
    defs = lin("fs", 0, 0, 0, 1, [(0, STEEL_L), (0.45, STEEL), (1, STEEL_D)])
    svg("fan_guard", 160, 200, body, defs)


def main():
    make_laser()
    make_bomb()
    make_cannon()
    make_switch()
    make_triangle()
    make_fan()
    for name, text in sorted(OUT.items()):
        with open(os.path.join(HERE, name + ".svg"), "w") as out:
            out.write(text)
    print("wrote %d SVGs: %s" % (len(OUT), " ".join(sorted(OUT))))


if __name__ == "__main__":
    main()
