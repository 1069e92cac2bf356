#!/usr/bin/env python3
"""Writes the SVG sources of the presentation art into tools/art/:

- five level backdrops (backdrop_*.svg), one per block of thirty build
  indices, panoramas of the same size and layout as background.svg;
- the extra looks of pins and balls that levels pick at random
  (pin_*.svg, ball_*.svg): the same shapes as pin.svg and ball.svg;
- the icons of the main menu's settings panel (icon_*.svg).

Run:  python3 tools/art/make_presentation_art.py
then render each new SVG (see docs/assets.md):
  rsvg-convert --format=png --background-color=none -o data/art/NAME.png tools/art/NAME.svg
  python3 tools/art/png_rgba.py data/art/NAME.png

The helpers, the palette and the backdrop's frame come from make_art.py.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art as art  # noqa: E402
from make_art import f, lin, rad, blur, pts_path, svg  # noqa: E402

HALF_W, HALF_H, DENSITY = art.BG_HALF_W, art.BG_HALF_H, art.BG_DENSITY
W, H = round(2 * HALF_W * DENSITY), round(2 * HALF_H * DENSITY)
# The playfield's left edge: wave phases count from it, as in background.svg.
PLAYFIELD_LEFT = -3.575


# ------------------------------------------------------------ backdrop frame
def px(x):
    return (x + HALF_W) * DENSITY


def py(y):
    return (HALF_H - y) * DENSITY


def stop(y):
    """A world height as a stop of a top-to-bottom gradient over the picture."""
    return (HALF_H - y) / (2 * HALF_H)


def u(v):
    return v * DENSITY


def wave(x, base, waves):
    y = base
    for a, wl, ph in waves:
        y += a * math.sin(2 * math.pi * (x - PLAYFIELD_LEFT) / wl + ph)
    return y


def ridge(base, waves, step=0.06):
    """A filled layer from the bottom of the picture up to a wavy top line."""
    pts = [(0, H)]
    n = int(2 * HALF_W / step)
    for i in range(n + 1):
        x = -HALF_W + i * 2 * HALF_W / n
        pts.append((px(x), py(wave(x, base, waves))))
    pts.append((W, H))
    return pts_path(pts)


def peaks(base, tops, seed, jag=0.12):
    """A mountain range through (x, height) tops, with small jags; returns
    the outline and the points of its top line."""
    rnd = random.Random(seed)
    line = [(-HALF_W - 0.5, base)]
    for x, top in tops:
        line.append((x, top))
    line.append((HALF_W + 0.5, base))
    pts = []
    for (x0, y0), (x1, y1) in zip(line, line[1:]):
        n = max(2, int(abs(x1 - x0) / 0.35))
        for k in range(n):
            t = k / n
            j = rnd.uniform(-jag, jag) if 0 < k else 0
            pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + j))
    pts.append(line[-1])
    return pts_path([(0, H)] + [(px(x), py(y)) for x, y in pts] + [(W, H)]), line


def cloud(cx, cy, s, alpha, face="#EAF5FB", shade="#9CCBE6", light="#FFFFFF"):
    blobs = [(-1.0, 0.15, 0.55), (-0.45, -0.2, 0.75), (0.25, -0.35, 0.85),
             (0.9, -0.05, 0.65), (1.35, 0.2, 0.45), (0.2, 0.25, 0.7), (-0.6, 0.3, 0.5)]
    cx, cy, s = px(cx), py(cy), u(s)

    def circles(dx, dy, k):
        return "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx + bx * s + dx), f(cy + by * s + dy), f(r * s * k))
                       for bx, by, r in blobs)
    g = '<g opacity="%s">' % f(alpha)
    g += '<g fill="%s" opacity="0.35" filter="url(#cloudShadow)">%s</g>' % (shade, circles(0, s * 0.18, 1))
    g += '<g fill="%s">%s</g>' % (face, circles(0, 0, 1))
    g += '<g fill="%s" filter="url(#cloudSoft)">%s</g>' % (light, circles(-s * 0.06, -s * 0.09, 0.86))
    return g + "</g>\n"


# The clouds of background.svg's sky, moved a little so no two backdrops
# repeat the same sky: (x, y, size, alpha) in world units.
CLOUDS = ((-2.05, 4.0, 0.62, 0.95), (1.72, 2.55, 0.46, 0.9), (-1.06, 0.65, 0.36, 0.8),
          (2.38, -0.75, 0.29, 0.7), (-0.4, 7.0, 0.5, 0.9), (-6.2, 5.2, 0.7, 0.95),
          (-9.6, 2.2, 0.42, 0.85), (-12.4, 6.3, 0.55, 0.9), (-5.0, 0.3, 0.3, 0.7),
          (6.0, 5.6, 0.66, 0.95), (9.4, 1.9, 0.45, 0.85), (12.6, 4.6, 0.5, 0.9),
          (5.2, -0.2, 0.32, 0.75), (3.4, 7.3, 0.4, 0.85))


def clouds(shift, keep, **colours):
    return "".join(cloud(x + shift[0], y + shift[1], s, a, **colours)
                   for i, (x, y, s, a) in enumerate(CLOUDS) if i % keep == 0 or i < 4)


def frame_defs(sky, sun, sun_colour, extra=""):
    defs = lin("sky", 0, 0, 0, 1, [(o, c) for o, c in sky])
    defs += rad("sun", px(sun[0]), py(sun[1]), u(sun[2]), [(0, sun_colour, 0.9), (0.12, sun_colour, 0.6),
                                                          (0.4, sun_colour, 0.18), (1, sun_colour, 0)],
                units="userSpaceOnUse")
    defs += blur("cloudSoft", u(0.014))
    defs += blur("cloudShadow", u(0.064))
    defs += blur("soft", u(0.02))
    return defs + extra


def haze(id_, colour, top, height):
    """A band of haze that fades out both ways, over a far layer."""
    return (lin(id_, 0, 0, 0, 1, [(0, colour, 0), (0.5, colour, 0.5), (1, colour, 0)]),
            '<rect x="0" y="%s" width="%d" height="%s" fill="url(#%s)"/>\n' % (f(py(top)), W, f(u(height)), id_))


def layer(id_, top, bottom, path):
    return (lin(id_, 0, 0, 0, 1, [(0, top), (1, bottom)]), '<path d="%s" fill="url(#%s)"/>\n' % (path, id_))


def round_tree(x, ground, size, crown, trunk, shade):
    """A small round tree standing on `ground` (world y)."""
    cx, gy, s = px(x), py(ground), u(size)
    b = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (
        f(cx - s * 0.09), f(gy - s * 0.55), f(s * 0.18), f(s * 0.6), f(s * 0.05), trunk)
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(gy - s * 0.95), f(s * 0.5), f(s * 0.55), crown)
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.5"/>' % (
        f(cx + s * 0.16), f(gy - s * 0.82), f(s * 0.3), f(s * 0.36), shade)
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.18"/>\n' % (
        f(cx - s * 0.17), f(gy - s * 1.12), f(s * 0.18), f(s * 0.15))
    return b


def pine(x, ground, size, body, shade, snow=None):
    """A small fir: three stacked triangles, lit from the top left."""
    cx, gy, s = px(x), py(ground), u(size)
    b = '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(cx - s * 0.06), f(gy - s * 0.3), f(s * 0.12), f(s * 0.32), "#7A5A44")
    for k, (w, top, bot) in enumerate(((0.42, 0.75, 0.2), (0.34, 1.1, 0.5), (0.25, 1.45, 0.85))):
        tri = [(cx, gy - s * top), (cx + s * w, gy - s * bot), (cx - s * w, gy - s * bot)]
        b += '<path d="%s" fill="%s"/>' % (pts_path(tri), body)
        half = [(cx, gy - s * top), (cx + s * w, gy - s * bot), (cx, gy - s * bot)]
        b += '<path d="%s" fill="%s" opacity="0.6"/>' % (pts_path(half), shade)
        if snow:
            cap = [(cx, gy - s * top), (cx + s * w * 0.45, gy - s * (top - (top - bot) * 0.42)),
                   (cx - s * w * 0.45, gy - s * (top - (top - bot) * 0.42))]
            b += '<path d="%s" fill="%s"/>' % (pts_path(cap), snow)
    return b + "\n"


def on(base, waves, x):
    """The height of a ridge line at x, a little into it so things stand on it."""
    return wave(x, base, waves) - 0.03


def backdrop(name, defs, body):
    svg(name, W, H, '<rect width="%d" height="%d" fill="url(#sky)"/>\n<rect width="%d" height="%d" fill="url(#sun)"/>\n'
        % (W, H, W, H) + body, defs)


# ------------------------------------------------------------ five backdrops
def make_meadow():
    """Levels 1-29: a fresh morning, peach light low on the left, round trees
    on green hills and a windmill far off."""
    defs = frame_defs([(0, "#58AEE6"), (stop(6.0), "#6CBDEB"), (stop(1.0), "#A8DAF2"), (stop(-2.2), "#EFEBDD"),
                       (stop(-4.5), "#FCE7CF"), (1, "#FCE7CF")], (-2.6, -1.6, 3.4), "#FFF0D6")
    body = clouds((0.4, 0.3), 2, face="#F4F1EE", shade="#C6B8C8")
    far = [(0.42, 6.4, 0.9), (0.15, 2.9, 2.3)]
    mid = [(0.34, 8.1, 1.9), (0.12, 3.7, 0.7)]
    near = [(0.27, 10.4, 0.4), (0.1, 4.4, 2.2)]
    d, b = layer("far", "#C3E3CB", "#B2D9BC", ridge(-2.6, far))
    defs += d
    body += b
    # a windmill on the far hill, pale with the distance
    wx = 5.3
    wy = on(-2.6, far, wx)
    tower = [(px(wx - 0.13), py(wy)), (px(wx - 0.07), py(wy + 0.62)), (px(wx + 0.07), py(wy + 0.62)),
             (px(wx + 0.13), py(wy))]
    body += '<path d="%s" fill="#DCE6D6" stroke="#BFCFBC" stroke-width="2"/>' % pts_path(tower)
    hub = (px(wx), py(wy + 0.6))
    for a in (20, 110, 200, 290):
        r = math.radians(a)
        tip = (hub[0] + u(0.42) * math.cos(r), hub[1] + u(0.42) * math.sin(r))
        side = (hub[0] + u(0.36) * math.cos(r + 0.25), hub[1] + u(0.36) * math.sin(r + 0.25))
        body += '<path d="%s" fill="#F4F6F0" stroke="#B5C6B2" stroke-width="2.5"/>' % pts_path([hub, tip, side])
    body += '<circle cx="%s" cy="%s" r="%s" fill="#B5C6B2"/>\n' % (f(hub[0]), f(hub[1]), f(u(0.035)))
    d, b = haze("haze", "#F6F1E4", -1.7, 2.3)
    defs += d
    body += b
    d, b = layer("mid", "#ACDC92", "#94D07E", ridge(-3.5, mid))
    defs += d
    body += b
    for tx, s in ((-12.7, 0.32), (-12.35, 0.26), (-8.6, 0.3), (-5.3, 0.28), (-4.95, 0.22), (-2.9, 0.3),
                  (-2.6, 0.24), (0.9, 0.28), (1.22, 0.22), (2.9, 0.3), (6.1, 0.32), (6.45, 0.25), (9.7, 0.3),
                  (12.3, 0.28)):
        body += round_tree(tx, on(-3.5, mid, tx), s, "#8CC47A", "#9C8466", "#6FA862")
    d, b = layer("near", "#9AD47C", "#82C66A", ridge(-4.4, near))
    defs += d
    body += b
    backdrop("backdrop_meadow", defs, body)


def make_lake():
    """Levels 30-59: blue mountains with snow on their tops over a still lake,
    firs on the shore."""
    defs = frame_defs([(0, "#4EA6E2"), (stop(6.0), "#60B3EA"), (stop(1.0), "#9AD3F2"), (stop(-2.0), "#D8F0FA"),
                       (1, "#E6F6FC")], (3.4, 4.9, 2.6), "#FFFBE8")
    body = clouds((-0.6, 0.5), 3)
    tops = [(-13.2, 0.4), (-11.4, -0.8), (-9.8, 1.0), (-8.1, -0.5), (-6.6, 0.2), (-5.2, -0.9), (-3.9, 0.7),
            (-2.3, -0.6), (-0.8, 0.4), (0.9, -0.7), (2.6, 1.1), (4.3, -0.4), (5.8, 0.5), (7.4, -0.8),
            (9.1, 0.9), (10.8, -0.3), (12.5, 0.6), (14.2, -0.2)]
    path, line = peaks(-2.0, tops, 41)
    defs += lin("mount", 0, 0, 0, H, [(stop(1.2), "#A7BFD8"), (stop(-2.0), "#B9CDE0")], units="userSpaceOnUse")
    body += '<path d="%s" fill="url(#mount)"/>\n' % path
    # snow on every top that stands high enough, as a soft cap
    for x, top in line[1:-1]:
        if top < 0.1:
            continue
        depth = (top - 0.1) * 0.55 + 0.18
        cap = [(px(x), py(top + 0.02)), (px(x + depth * 0.9), py(top - depth)), (px(x + depth * 0.35), py(top - depth * 0.8)),
               (px(x), py(top - depth * 1.05)), (px(x - depth * 0.4), py(top - depth * 0.75)),
               (px(x - depth * 0.95), py(top - depth))]
        body += '<path d="%s" fill="#F2F7FB" opacity="0.9"/>' % pts_path(cap)
    body += "\n"
    d, b = haze("haze", "#E6F6FC", -1.9, 1.6)
    defs += d
    body += b
    # the lake: a still band with shine lines, under the mountains
    defs += lin("lake", 0, 0, 0, 1, [(0, "#C9E9F6"), (1, "#A9DAF0")])
    body += '<rect x="0" y="%s" width="%d" height="%s" fill="url(#lake)"/>\n' % (f(py(-2.0)), W, f(u(1.4)))
    rnd = random.Random(7)
    for _ in range(40):
        x, y = rnd.uniform(-HALF_W, HALF_W), rnd.uniform(-3.2, -2.1)
        body += '<path d="M%s,%s h%s" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="0.55"/>' % (
            f(px(x)), f(py(y)), f(u(rnd.uniform(0.2, 0.7))), f(u(0.018)))
    body += "\n"
    mid = [(0.3, 7.3, 0.5), (0.12, 3.1, 1.9)]
    near = [(0.25, 10.9, 2.0), (0.1, 4.3, 0.4)]
    d, b = layer("mid", "#A4D48E", "#8FC97C", ridge(-3.45, mid))
    defs += d
    body += b
    for tx, s in ((-13.1, 0.36), (-12.8, 0.3), (-9.0, 0.34), (-8.7, 0.28), (-6.2, 0.32), (-3.3, 0.36),
                  (-3.0, 0.3), (0.3, 0.34), (2.2, 0.3), (2.5, 0.36), (5.0, 0.32), (7.9, 0.36), (8.2, 0.3),
                  (11.2, 0.34), (13.4, 0.3)):
        body += pine(tx, on(-3.45, mid, tx), s, "#7BB07A", "#5F9468")
    d, b = layer("near", "#93D07A", "#7FC468", ridge(-4.42, near))
    defs += d
    body += b
    backdrop("backdrop_lake", defs, body)


def make_autumn():
    """Levels 60-89: a golden afternoon over hills turned orange, with round
    trees in red, orange and yellow."""
    defs = frame_defs([(0, "#6FB5E2"), (stop(6.0), "#7FBFE6"), (stop(1.0), "#C2E0EC"), (stop(-2.2), "#F4E6C8"),
                       (1, "#F8EACB")], (4.2, 1.2, 3.4), "#FFE9B8")
    body = clouds((0.9, -0.2), 2, face="#F8F2E8", shade="#D2BFA6")
    far = [(0.4, 6.9, 1.7), (0.17, 3.2, 0.2)]
    mid = [(0.33, 8.8, 0.3), (0.13, 3.5, 2.6)]
    near = [(0.28, 11.7, 2.4), (0.1, 4.1, 1.0)]
    d, b = layer("far", "#E4D2AE", "#DCC7A0", ridge(-2.65, far))
    defs += d
    body += b
    d, b = haze("haze", "#F8EACB", -1.75, 2.3)
    defs += d
    body += b
    d, b = layer("mid", "#E6BF78", "#DDB06A", ridge(-3.55, mid))
    defs += d
    body += b
    crowns = ("#E8935A", "#E27A56", "#F0C05E", "#D9875A")
    for k, (tx, s) in enumerate(((-13.0, 0.34), (-12.65, 0.27), (-10.1, 0.3), (-7.4, 0.33), (-7.05, 0.26),
                                 (-4.4, 0.3), (-2.2, 0.34), (-1.9, 0.26), (1.5, 0.3), (3.6, 0.33), (3.95, 0.27),
                                 (6.9, 0.3), (9.2, 0.34), (9.55, 0.26), (12.4, 0.3))):
        body += round_tree(tx, on(-3.55, mid, tx), s, crowns[k % 4], "#9A7456", "#B8644A")
    # fallen leaves' colour over the nearest hill's top, melting into its green
    d, b = layer("near", "#B9CF78", "#92C466", ridge(-4.42, near))
    defs += d
    body += b
    backdrop("backdrop_autumn", defs, body)


def make_desert():
    """Levels 90-119: a warm evening over red mesas, dunes and a few cacti;
    the nearest slope is scrub that meets the grass."""
    defs = frame_defs([(0, "#6FA8DA"), (stop(6.0), "#82B4DE"), (stop(1.5), "#C9D4E2"), (stop(-1.5), "#F4D6BE"),
                       (stop(-3.0), "#F8D9B4"), (1, "#F8D9B4")], (-1.2, 0.2, 3.8), "#FFF1CF")
    body = clouds((-1.2, 0.8), 3, face="#F9EFE8", shade="#D9B4A8")

    def mesa(x0, x1, top, base, colour, side):
        slope = 0.35
        pts = [(px(x0 - slope), py(base)), (px(x0), py(top - 0.08)), (px(x0 + 0.12), py(top)),
               (px(x1 - 0.12), py(top)), (px(x1), py(top - 0.08)), (px(x1 + slope), py(base))]
        b = '<path d="%s" fill="%s"/>' % (pts_path(pts), colour)
        shade = [(px(x1 - 0.35), py(top)), (px(x1 - 0.12), py(top)), (px(x1), py(top - 0.08)),
                 (px(x1 + slope), py(base)), (px(x1 - 0.1), py(base))]
        b += '<path d="%s" fill="%s" opacity="0.55"/>' % (pts_path(shade), side)
        for k in range(1, 4):  # layered rock bands
            y = top - (top - base) * k / 4
            b += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" opacity="0.35"/>' % (
                f(px(x0 - slope * k / 4)), f(py(y)), f(px(x1 + slope * k / 4)), f(py(y)), side, f(u(0.03)))
        return b + "\n"
    for x0, x1, top in ((-13.6, -11.2, -0.6), (-8.4, -7.1, 0.1), (-4.6, -2.9, -0.9), (0.8, 2.0, -0.2),
                        (4.6, 7.3, -0.7), (10.2, 11.4, 0.3), (12.8, 14.4, -1.1)):
        body += mesa(x0, x1, top, -2.8, "#E5B193", "#C98A74")
    d, b = haze("haze", "#F8D9B4", -2.2, 1.8)
    defs += d
    body += b
    mid = [(0.28, 9.3, 1.2), (0.12, 3.9, 0.2)]
    near = [(0.26, 10.1, 2.9), (0.1, 4.2, 1.4)]
    d, b = layer("mid", "#EEC99A", "#E6BA88", ridge(-3.5, mid))
    defs += d
    body += b
    for tx, s in ((-12.2, 0.3), (-9.1, 0.26), (-5.8, 0.3), (-1.2, 0.24), (2.8, 0.3), (5.9, 0.26),
                  (8.6, 0.3), (12.0, 0.26)):
        gy, cx, c = py(on(-3.5, mid, tx)), px(tx), u(s)
        arm = 'stroke="#9DB57E" stroke-width="%s" stroke-linecap="round" fill="none"' % f(c * 0.22)
        body += '<path d="M%s,%s V%s" %s/>' % (f(cx), f(gy), f(gy - c * 1.2), arm)
        body += '<path d="M%s,%s h%s v%s" %s/>' % (f(cx), f(gy - c * 0.5), f(c * 0.32), f(-c * 0.4), arm)
        body += '<path d="M%s,%s h%s v%s" %s/>\n' % (f(cx), f(gy - c * 0.7), f(-c * 0.3), f(-c * 0.3), arm)
    d, b = layer("near", "#BFCB86", "#98C26A", ridge(-4.42, near))
    defs += d
    body += b
    backdrop("backdrop_desert", defs, body)


def make_dusk():
    """Levels 120-149: a winter dusk, lavender sky with the first stars and a
    pale moon, snowy mountains, frosted firs on the hills."""
    defs = frame_defs([(0, "#6D78C0"), (stop(6.0), "#7F86C8"), (stop(2.0), "#AFA3D2"), (stop(-1.0), "#E6BDCB"),
                       (stop(-3.0), "#F5D6CC"), (1, "#F5D6CC")], (-4.6, 4.1, 2.2), "#FFF6E6")
    body = ""
    rnd = random.Random(12)
    for _ in range(120):
        x, y = rnd.uniform(-HALF_W, HALF_W), rnd.uniform(2.2, HALF_H)
        body += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="%s"/>' % (
            f(px(x)), f(py(y)), f(u(rnd.uniform(0.012, 0.03))), f(rnd.uniform(0.35, 0.8)))
    body += "\n"
    # the moon, in the sun's glow
    body += '<circle cx="%s" cy="%s" r="%s" fill="#FFF8EA"/>' % (f(px(-4.6)), f(py(4.1)), f(u(0.42)))
    body += '<circle cx="%s" cy="%s" r="%s" fill="#EFE4D6" opacity="0.7"/>' % (f(px(-4.45)), f(py(4.2)), f(u(0.08)))
    body += '<circle cx="%s" cy="%s" r="%s" fill="#EFE4D6" opacity="0.6"/>\n' % (f(px(-4.75)), f(py(3.95)), f(u(0.05)))
    body += clouds((0.3, -0.4), 3, face="#D9CBE3", shade="#8F86B8", light="#F1E6EE")
    tops = [(-13.6, 0.0), (-12.0, 1.2), (-10.3, -0.3), (-8.7, 0.8), (-7.0, -0.6), (-5.6, 0.3), (-4.1, -0.7),
            (-2.6, 0.6), (-1.0, -0.5), (0.7, 0.9), (2.3, -0.4), (3.9, 0.2), (5.5, -0.8), (7.2, 1.0),
            (8.9, -0.2), (10.6, 0.7), (12.3, -0.5), (13.9, 0.4)]
    path, line = peaks(-2.1, tops, 57)
    body += '<path d="%s" fill="#B7B3D6"/>\n' % path
    for x, top in line[1:-1]:
        if top < -0.35:
            continue
        depth = (top + 1.0) * 0.3 + 0.15
        cap = [(px(x), py(top + 0.02)), (px(x + depth * 0.9), py(top - depth)), (px(x + depth * 0.3), py(top - depth * 0.78)),
               (px(x), py(top - depth * 1.05)), (px(x - depth * 0.35), py(top - depth * 0.8)),
               (px(x - depth * 0.95), py(top - depth))]
        body += '<path d="%s" fill="#F4F1FA"/>' % pts_path(cap)
        body += '<path d="%s" fill="#C9C4E4" opacity="0.7"/>' % pts_path(cap[:3] + [(px(x), py(top - depth * 1.05))])
    body += "\n"
    d, b = haze("haze", "#F5D6CC", -2.0, 2.0)
    defs += d
    body += b
    mid = [(0.3, 7.7, 2.2), (0.12, 3.3, 0.9)]
    near = [(0.26, 11.0, 0.7), (0.1, 4.5, 2.5)]
    d, b = layer("mid", "#E4E6F2", "#D3D8EA", ridge(-3.5, mid))
    defs += d
    body += b
    for tx, s in ((-12.9, 0.36), (-12.55, 0.28), (-9.4, 0.32), (-6.6, 0.36), (-6.3, 0.28), (-3.6, 0.32),
                  (-0.2, 0.34), (0.15, 0.27), (2.9, 0.32), (5.6, 0.36), (5.95, 0.28), (8.8, 0.32),
                  (11.7, 0.36), (12.05, 0.28)):
        body += pine(tx, on(-3.5, mid, tx), s, "#7E93B6", "#65789E", snow="#F4F4FA")
    # the nearest slope is grass under the last snow, to meet the ground
    d, b = layer("near", "#A9CFA0", "#88C270", ridge(-4.42, near))
    defs += d
    body += b
    backdrop("backdrop_dusk", defs, body)


# ------------------------------------------------------------ pins and balls
def pin_look(name, decoration):
    """pin.svg's shape and shading with other markings. The body stays white
    and the markings light, so the runtime's tint (cream, red when knocked)
    still colours the whole pin."""
    d = art.pin_path()
    defs = lin("pinG", 0, 0, 1, 0, [(0, "#D4D4D4"), (0.12, "#F2F2F2"), (0.34, "#FFFFFF"),
                                     (0.62, "#F4F4F4"), (0.86, "#D2D2D2"), (1, "#B4B4B4")])
    defs += '<clipPath id="pc"><path d="%s"/></clipPath>\n' % d
    defs += blur("pb", 2.2)
    body = '<path d="%s" fill="url(#pinG)"/>\n' % d
    body += '<g clip-path="url(#pc)">' + decoration
    body += '<ellipse cx="30" cy="182" rx="34" ry="12" fill="#A8A8A8" opacity="0.55" filter="url(#pb)"/>'
    body += '<ellipse cx="46" cy="118" rx="9" ry="40" fill="#A0A0A0" opacity="0.35" filter="url(#pb)"/>'
    body += '<ellipse cx="17" cy="112" rx="4.5" ry="26" fill="#FFFFFF" opacity="0.95" filter="url(#pb)"/>'
    body += '<ellipse cx="25" cy="17" rx="4" ry="6" fill="#FFFFFF" opacity="0.95"/>'
    body += '</g>\n'
    body += '<path d="%s" fill="none" stroke="#6A6A6A" stroke-width="3.2" stroke-linejoin="round"/>\n' % d
    svg(name, art.PIN_W, art.PIN_H, body, defs)


def make_pins():
    # blue neck stripes: the classic skittle
    pin_look("pin_blue", '<path d="M0,52 Q30,57 60,52 L60,60 Q30,65 0,60 Z" fill="#7FB4E6"/>'
                         '<path d="M0,66 Q30,71 60,66 L60,71 Q30,76 0,71 Z" fill="#7FB4E6"/>')
    # one broad green band round the belly, thin lines at its edges
    pin_look("pin_green", '<path d="M0,104 Q30,110 60,104 L60,124 Q30,130 0,124 Z" fill="#8FD08A"/>'
                          '<path d="M0,100 Q30,106 60,100 L60,103 Q30,109 0,103 Z" fill="#B9E2B4"/>'
                          '<path d="M0,125 Q30,131 60,125 L60,128 Q30,134 0,128 Z" fill="#B9E2B4"/>')
    # a gold crown stripe on the neck and a star on the belly
    star = art.star_pts(30, 118, 11, 4.6)
    pin_look("pin_star", '<path d="M0,55 Q30,60 60,55 L60,64 Q30,69 0,64 Z" fill="#F5CF6A"/>'
                         '<path d="%s" fill="#F5CF6A" stroke="#D9A93C" stroke-width="1.4" stroke-linejoin="round"/>'
                         % pts_path(star))


def ball_look(name, stops, outline, rim, stripe=None):
    """ball.svg's glossy sphere in other colours; `stripe` adds a band."""
    S = 100
    defs = rad("ballG", 0.38, 0.34, 0.7, stops, fx=0.34, fy=0.28)
    defs += blur("bb", 3)
    defs += blur("bb2", 1.2)
    defs += '<clipPath id="bc"><circle cx="50" cy="50" r="47"/></clipPath>'
    body = '<circle cx="50" cy="50" r="47" fill="url(#ballG)"/>\n'
    body += '<g clip-path="url(#bc)">'
    if stripe:
        # the band sags in the middle, seen a little from above, and the
        # sphere's own shade goes over it
        defs += rad("ballShade", 0.38, 0.34, 0.7, [(0, "#000000", 0), (0.6, "#000000", 0.08), (1, "#000000", 0.5)],
                    fx=0.34, fy=0.28)
        body += '<path d="M-5,38 Q50,60 105,38 L105,58 Q50,80 -5,58 Z" fill="%s"/>' % stripe
        body += '<circle cx="50" cy="50" r="47" fill="url(#ballShade)"/>'
    body += '<path d="M86,62 A40,40 0 0 1 58,90" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6" filter="url(#bb2)"/>' % rim
    body += '<ellipse cx="38" cy="30" rx="21" ry="14" fill="#FFFFFF" opacity="0.55" filter="url(#bb)" transform="rotate(-30 38 30)"/>'
    body += '</g>'
    body += '<ellipse cx="34" cy="27" rx="10" ry="6" fill="#FFFFFF" opacity="0.95" transform="rotate(-35 34 27)"/>\n'
    body += '<circle cx="49" cy="20" r="2.6" fill="#FFFFFF" opacity="0.85"/>\n'
    body += '<circle cx="50" cy="50" r="47" fill="none" stroke="%s" stroke-width="5"/>\n' % outline
    svg(name, S, S, body, defs)


def make_balls():
    # deep purple: dark against the pale sky and the pins alike
    ball_look("ball_purple", [(0, "#E0A6F5"), (0.35, "#B05ADF"), (0.75, "#8332C2"), (1, "#5A1E8C")],
              "#3A0F60", "#D79AF0")
    # navy with a white band, as a pool ball
    ball_look("ball_navy", [(0, "#8FB8F0"), (0.35, "#3C6FCF"), (0.75, "#234FA6"), (1, "#17336E")],
              "#0E214A", "#8FB0F0", stripe="#F4F1E8")


# ------------------------------------------------------------ settings icons
def make_icons():
    # settings: a gear with a hole
    teeth, r_out, r_in = 8, 50, 38
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4) - math.pi / 2
        r = r_out if k % 4 in (1, 2) else r_in
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    gear = pts_path(pts) + " M64,46 A18,18 0 1 0 64,82 A18,18 0 1 0 64,46 Z"
    art.icon("icon_settings", '<path d="%s" fill="#FFFFFF" fill-rule="evenodd" stroke="#FFFFFF" stroke-width="6" '
                              'stroke-linejoin="round"/>' % gear)
    # music: two joined eighth notes
    b = '<ellipse cx="40" cy="94" rx="16" ry="12" fill="#FFFFFF" transform="rotate(-20 40 94)"/>'
    b += '<ellipse cx="90" cy="84" rx="16" ry="12" fill="#FFFFFF" transform="rotate(-20 90 84)"/>'
    b += '<path d="M53,92 L53,32 L103,22 L103,82" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linejoin="round"/>'
    b += '<path d="M53,32 L103,22 L103,38 L53,48 Z" fill="#FFFFFF"/>'
    art.icon("icon_music", b)
    # sound: a speaker with two waves
    b = '<path d="M18,50 L40,50 L66,28 L66,100 L40,78 L18,78 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
    b += '<path d="M80,48 Q90,64 80,80" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>'
    b += '<path d="M94,34 Q112,64 94,94" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>'
    art.icon("icon_sound", b)
    # language: a globe, its rim, a meridian and two parallels
    line = 'fill="none" stroke="#FFFFFF" stroke-width="8"'
    b = '<circle cx="64" cy="64" r="46" %s/>' % line
    b += '<ellipse cx="64" cy="64" rx="20" ry="46" %s/>' % line
    b += '<path d="M64,18 V110 M18,64 H110 M26,42 H102 M26,86 H102" %s/>' % line
    art.icon("icon_globe", b)
    bar = 'stroke="#FFFFFF" stroke-width="20" stroke-linecap="round"'
    art.icon("icon_plus", '<path d="M64,30 V98 M30,64 H98" %s/>' % bar)
    art.icon("icon_minus", '<path d="M30,64 H98" %s/>' % bar)
    art.icon("icon_close", '<path d="M38,38 L90,90 M90,38 L38,90" %s/>' % bar)


def main():
    make_meadow()
    make_lake()
    make_autumn()
    make_desert()
    make_dusk()
    make_pins()
    make_balls()
    make_icons()
    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in sorted(art.OUT.items()):
        with open(os.path.join(here, name + ".svg"), "w") as fh:
            fh.write(text)
    print("wrote %d svg files: %s" % (len(art.OUT), " ".join(sorted(art.OUT))))


if __name__ == "__main__":
    main()
