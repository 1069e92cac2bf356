#!/usr/bin/env python3
"""Writes every SVG source of the Pin Sling art into tools/art/.

Run:  python3 tools/art/make_art.py   (then tools/art/render.sh to make PNGs)

All shapes are generated here by hand-written geometry; no fonts, no
external images.  Each SVG carries its final pixel size in width/height,
so rendering is a plain `rsvg-convert file.svg -o file.png`.

Palette (kept consistent across every picture):
  wood      light #E4A96A  base #C6874A  shade #9A5E2E  outline #5A3418
  leather   #8A4B2A / #6A3520 / outline #3E1E10
  rubber    #7E2B20 / highlight #B24B3A / dark #4A1811
  ball      #FFB36B -> #FF5A2E -> #C9301A, outline #7E1E0E
  steel     #E9EEF3 / #AEB8C4 / #7C8794, outline #434B56
  stone     #CFC6BA / #B3A99C / #8E8477, outline #645B50
  grass     #A8E06A / #7CC54A / #4F9A32
  earth     #B9804C / #9A6539 / #7A4C2A
  water     #7FD3F5 / #3DA5E0 / #2176BC
  sky       #6FC3EE -> #D9F2FC
  gold      #FFE680 / #FFC21F / #F59E0B, outline #B8690A
  ui cream  #FFF9EE, border #F0DDBB, text-ish dark #5A3418
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

OUT = {}  # name -> svg text
PARTS = {}  # name -> (defs, body, width, height), for pictures made of others

WOOD_L, WOOD, WOOD_D, WOOD_O = "#E4A96A", "#C6874A", "#9A5E2E", "#5A3418"
STEEL_L, STEEL, STEEL_D, STEEL_O = "#EEF2F6", "#AEB8C4", "#7C8794", "#434B56"
STONE_L, STONE, STONE_D, STONE_O = "#D6CEC2", "#B8AEA1", "#938878", "#675D51"


def f(v):
    """Compact float formatting."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(name, w, h, body, defs="", vw=None, vh=None):
    vw = w if vw is None else vw
    vh = h if vh is None else vh
    PARTS[name] = (defs, body, vw, vh)
    OUT[name] = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
        'viewBox="0 0 %s %s">\n<defs>\n%s\n</defs>\n%s\n</svg>\n'
        % (w, h, f(vw), f(vh), defs, body)
    )


def lin(id_, x1, y1, x2, y2, stops, units="objectBoundingBox"):
    s = "".join(
        '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
        % (f(o), c, f(a if a is not None else 1))
        for o, c, *rest in stops
        for a in [rest[0] if rest else None]
    )
    return (
        '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" '
        'gradientUnits="%s">%s</linearGradient>\n'
        % (id_, f(x1), f(y1), f(x2), f(y2), units, s)
    )


def rad(id_, cx, cy, r, stops, fx=None, fy=None, units="objectBoundingBox"):
    s = "".join(
        '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
        % (f(o), c, f(a if a is not None else 1))
        for o, c, *rest in stops
        for a in [rest[0] if rest else None]
    )
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return (
        '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" '
        'gradientUnits="%s">%s</radialGradient>\n'
        % (id_, f(cx), f(cy), f(r), f(fx), f(fy), units, s)
    )


def blur(id_, sd, pad=0.5):
    return (
        '<filter id="%s" x="-%s" y="-%s" width="%s" height="%s">'
        '<feGaussianBlur stdDeviation="%s"/></filter>\n'
        % (id_, f(pad), f(pad), f(1 + 2 * pad), f(1 + 2 * pad), f(sd))
    )


def pts_path(pts, close=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def smooth_closed(pts, k=0.5):
    """Closed Catmull-Rom spline through pts as cubic bezier path."""
    n = len(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0 = pts[(i - 1) % n]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (*c1, *c2, *p2))
    return d + " Z"


def bez(p0, p1, p2, p3, t):
    u = 1 - t
    return (
        u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
        u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1],
    )


def tube(ctrl, w0, w1, n=40, cap0="round", cap1="round", shift=0.0, scale=1.0):
    """Filled outline of a tapered stroke along a cubic bezier.

    shift moves the tube sideways (in units of local half-width, + = left of
    travel direction); scale narrows it.  Used for highlight/shade strips.
    """
    cl = [bez(*ctrl, i / n) for i in range(n + 1)]
    left, right = [], []
    for i, (x, y) in enumerate(cl):
        a = cl[max(i - 1, 0)]
        b = cl[min(i + 1, n)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        nx, ny = dy / L, -dx / L  # left normal (screen coords)
        hw = (w0 + (w1 - w0) * i / n) / 2
        cx, cy = x + nx * hw * shift, y + ny * hw * shift
        hw *= scale
        left.append((cx + nx * hw, cy + ny * hw))
        right.append((cx - nx * hw, cy - ny * hw))
    d = "M%s,%s" % (f(left[0][0]), f(left[0][1]))
    for p in left[1:]:
        d += " L%s,%s" % (f(p[0]), f(p[1]))
    r1 = w1 * scale / 2
    if cap1 == "round":
        d += " A%s,%s 0 0 1 %s,%s" % (f(r1), f(r1), f(right[-1][0]), f(right[-1][1]))
    else:
        d += " L%s,%s" % (f(right[-1][0]), f(right[-1][1]))
    for p in reversed(right[:-1]):
        d += " L%s,%s" % (f(p[0]), f(p[1]))
    r0 = w0 * scale / 2
    if cap0 == "round":
        d += " A%s,%s 0 0 1 %s,%s" % (f(r0), f(r0), f(left[0][0]), f(left[0][1]))
    return d + " Z"


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rrect(x, y, w, h, r, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(r), f(r), extra)


# ---------------------------------------------------------------- background
# The backdrop is one panorama as wide as a 2.4:1 landscape screen and as
# tall as a 1:2.4 portrait one shows around the 6.75 x 12 playfield (the
# scenery size of tools/levels/level_kit.py), so that no screen shape sees
# its edge. It is laid out in world units about the camera (y up) and drawn
# at BG_DENSITY pixels a unit: what a 1080 x 1920 phone shows of it is a
# sixth of the picture, so the whole holds about 1.5 times that screen's
# pixels (2336 x 1328). A portrait phone draws it twice enlarged, which its
# soft gradients and far hills bear; the game's own 540 x 960 window and a
# 1920 x 1080 one draw it near 1:1. More would be decoded, and held as a
# texture, for detail no screen shows: at 110 a unit it took 50-66 ms to
# decode on a desktop machine.
BG_HALF_W, BG_HALF_H = 14.6, 8.3
BG_DENSITY = 80


def make_background():
    W, H = round(2 * BG_HALF_W * BG_DENSITY), round(2 * BG_HALF_H * BG_DENSITY)

    def px(x):
        return (x + BG_HALF_W) * BG_DENSITY

    def py(y):
        return (BG_HALF_H - y) * BG_DENSITY

    def stop(y):
        return (BG_HALF_H - y) / (2 * BG_HALF_H)

    def u(v):  # a length in world units, in pixels
        return v * BG_DENSITY

    defs = lin("sky", 0, 0, 0, 1, [(0, "#4FAFE8"), (stop(6.1), "#5DB8EC"), (stop(0.6), "#9AD6F4"),
                                   (stop(-2.7), "#D4F0FB"), (stop(-6.1), "#E8F7FC"), (1, "#E8F7FC")])
    defs += rad("sun", px(2.3), py(4.5), u(2.8), [(0, "#FFFBE6", 0.9), (0.12, "#FFF8DC", 0.6),
                                                 (0.4, "#FFF6D0", 0.18), (1, "#FFF6D0", 0)],
                units="userSpaceOnUse")
    defs += lin("hillFar", 0, 0, 0, 1, [(0, "#B8E2D2"), (1, "#A7D8C6")])
    defs += lin("hillMid", 0, 0, 0, 1, [(0, "#A6DB95"), (1, "#8FCF80")])
    defs += lin("hillNear", 0, 0, 0, 1, [(0, "#97D47A"), (1, "#7FC468")])
    defs += lin("haze", 0, 0, 0, 1, [(0, "#E8F7FC", 0), (0.5, "#E8F7FC", 0.5), (1, "#E8F7FC", 0)])
    defs += blur("cloudSoft", u(0.014))
    defs += blur("cloudShadow", u(0.064))
    body = '<rect width="%d" height="%d" fill="url(#sky)"/>\n' % (W, H)
    body += '<rect width="%d" height="%d" fill="url(#sun)"/>\n' % (W, H)

    def wave(x, base, waves):
        # The waves' phases are counted from the playfield's left edge.
        y = base
        for a, wl, ph in waves:
            y += a * math.sin(2 * math.pi * (x + 3.575) / wl + ph)
        return y

    def hill_path(base, waves):
        pts = [(0, H)]
        steps = int(2 * BG_HALF_W / 0.06)
        for i in range(steps + 1):
            x = -BG_HALF_W + i * 2 * BG_HALF_W / steps
            pts.append((px(x), py(wave(x, base, waves))))
        pts.append((W, H))
        return pts_path(pts)

    # clouds: clusters of circles with flat-ish bottoms; (x, y, size) in world units
    def cloud(cx, cy, s, alpha):
        blobs = [(-1.0, 0.15, 0.55), (-0.45, -0.2, 0.75), (0.25, -0.35, 0.85),
                 (0.9, -0.05, 0.65), (1.35, 0.2, 0.45), (0.2, 0.25, 0.7), (-0.6, 0.3, 0.5)]
        cx, cy, s = px(cx), py(cy), u(s)
        g = '<g opacity="%s">' % f(alpha)
        sh = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx + bx * s), f(cy + by * s + s * 0.18), f(r * s))
                     for bx, by, r in blobs)
        g += '<g fill="#9CCBE6" opacity="0.35" filter="url(#cloudShadow)">%s</g>' % sh
        main = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx + bx * s), f(cy + by * s), f(r * s))
                       for bx, by, r in blobs)
        g += '<g fill="#EAF5FB">%s</g>' % main
        hi = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx + bx * s - s * 0.06), f(cy + by * s - s * 0.09), f(r * s * 0.86))
                     for bx, by, r in blobs)
        g += '<g fill="#FFFFFF" filter="url(#cloudSoft)">%s</g>' % hi
        g += "</g>\n"
        return g

    # the four over the playfield, then the wider sky
    for cx, cy, s, a in ((-2.05, 4.0, 0.62, 0.95), (1.72, 2.55, 0.46, 0.9), (-1.06, 0.65, 0.36, 0.8),
                         (2.38, -0.75, 0.29, 0.7), (-0.4, 7.0, 0.5, 0.9), (-6.2, 5.2, 0.7, 0.95),
                         (-9.6, 2.2, 0.42, 0.85), (-12.4, 6.3, 0.55, 0.9), (-5.0, 0.3, 0.3, 0.7),
                         (6.0, 5.6, 0.66, 0.95), (9.4, 1.9, 0.45, 0.85), (12.6, 4.6, 0.5, 0.9),
                         (5.2, -0.2, 0.32, 0.75), (3.4, 7.3, 0.4, 0.85)):
        body += cloud(cx, cy, s, a)
    # hills (far -> near)
    far = [(0.38, 5.96, 0.6), (0.16, 2.78, 2.0)]
    mid = [(0.35, 8.6, 2.4), (0.14, 3.44, 0.3)]
    near = [(0.29, 11.26, 1.1), (0.11, 4.04, 2.9)]
    body += '<path d="%s" fill="url(#hillFar)"/>\n' % hill_path(-2.73, far)
    # soft haze over the far hills for depth (fades out both ways: no seams)
    body += '<rect x="0" y="%s" width="%d" height="%s" fill="url(#haze)"/>\n' % (f(py(-1.65)), W, f(u(2.29)))
    body += '<path d="%s" fill="url(#hillMid)"/>\n' % hill_path(-3.56, mid)
    # a few tiny distant trees on the mid hill
    for tx in (-12.9, -12.6, -8.3, -5.1, -4.8, -2.58, -2.35, 1.06, 1.29, 2.78, 6.4, 6.62, 9.9, 12.2):
        ty = py(wave(tx, -3.56, mid))
        body += '<rect x="%s" y="%s" width="%s" height="%s" fill="#7FA86A"/>' % (
            f(px(tx) - u(0.0115)), f(ty - u(0.064)), f(u(0.023)), f(u(0.073)))
        body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#86BE72"/>\n' % (
            f(px(tx)), f(ty - u(0.128)), f(u(0.064)), f(u(0.092)))
    body += '<path d="%s" fill="url(#hillNear)"/>\n' % hill_path(-4.45, near)
    svg("background", W, H, body, defs)


def make_earth():
    """Earth to fill the screen below the grass strip: the colour of the
    bottom of ground.png, with pebbles, tiling both ways."""
    W = H = 256
    rnd = random.Random(5)
    body = '<rect width="%d" height="%d" fill="#885732"/>\n' % (W, H)
    peb = ""
    for _ in range(18):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        rx = rnd.uniform(5, 11)
        ry = rx * rnd.uniform(0.55, 0.75)
        for ox in (-W, 0, W):
            for oy in (-H, 0, H):
                if -20 < x + ox < W + 20 and -20 < y + oy < H + 20:
                    cx, cy = x + ox, y + oy
                    peb += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#6E4526" opacity="0.55"/>' % (
                        f(cx), f(cy + 1.5), f(rx), f(ry))
                    peb += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#A8784F"/>' % (
                        f(cx), f(cy), f(rx * 0.92), f(ry * 0.85))
                    peb += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#BE8F63"/>' % (
                        f(cx - rx * 0.25), f(cy - ry * 0.3), f(rx * 0.4), f(ry * 0.3))
    for _ in range(50):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1.2, 2.4)
        for ox in (-W, 0, W):
            for oy in (-H, 0, H):
                if -5 < x + ox < W + 5 and -5 < y + oy < H + 5:
                    peb += '<circle cx="%s" cy="%s" r="%s" fill="#6A4224" opacity="0.5"/>' % (
                        f(x + ox), f(y + oy), f(r))
    body += peb + "\n"
    svg("earth", W, H, body)


# ---------------------------------------------------------------- ground
def make_ground():
    W, H = 512, 128
    rnd = random.Random(3)
    defs = lin("earth", 0, 0, 0, 1, [(0, "#B9804C"), (1, "#8E5C34")])
    defs += lin("grass", 0, 0, 0, 1, [(0, "#B2E676"), (0.45, "#86CC50"), (1, "#5FA93A")])
    body = ""
    # earth block
    body += '<rect x="0" y="34" width="%d" height="%d" fill="url(#earth)"/>\n' % (W, H - 34)
    # earth strata: soft darker wavy band (periodic 512)
    pts = [(0, H)]
    for i in range(0, 65):
        x = i * 8
        pts.append((x, 92 + 5 * math.sin(2 * math.pi * x / 256) + 3 * math.sin(2 * math.pi * x / 128 + 1)))
    pts.append((W, H))
    body += '<path d="%s" fill="#7A4C2A" opacity="0.28"/>\n' % pts_path(pts)
    # pebbles, wrapped across the seam
    peb = ""
    for _ in range(16):
        x = rnd.uniform(0, W)
        y = rnd.uniform(58, 118)
        rx = rnd.uniform(5, 11)
        ry = rx * rnd.uniform(0.55, 0.75)
        for ox in (-W, 0, W):
            if -20 < x + ox < W + 20:
                peb += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#7E5030" opacity="0.55"/>' % (
                    f(x + ox), f(y + 1.5), f(rx), f(ry))
                peb += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#C99466"/>' % (
                    f(x + ox), f(y), f(rx * 0.92), f(ry * 0.85))
                peb += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#DDB088"/>' % (
                    f(x + ox - rx * 0.25), f(y - ry * 0.3), f(rx * 0.4), f(ry * 0.3))
    for _ in range(40):
        x = rnd.uniform(0, W)
        y = rnd.uniform(50, 124)
        for ox in (-W, 0, W):
            if -5 < x + ox < W + 5:
                peb += '<circle cx="%s" cy="%s" r="%s" fill="#7A4C2A" opacity="0.45"/>' % (
                    f(x + ox), f(y), f(rnd.uniform(1.2, 2.4)))
    body += peb + "\n"

    # grass: top edge with blades, bottom edge with scallops, period-512 wrap
    def grass_shape(top_y, bot_y, blade_h, seed):
        r = random.Random(seed)
        top = []
        n_bl = 64  # blade count (period 8 px)
        hs = [blade_h * r.uniform(0.35, 1.0) for _ in range(n_bl)]
        for i in range(n_bl):
            x0 = i * 8
            top.append((x0, top_y))
            top.append((x0 + 4, top_y - hs[i]))
        top.append((W, top_y))
        bot = []
        n_sc = 16  # scallops, 32 px period
        for i in range(n_sc, -1, -1):
            x = i * 32
            bot.append((x, bot_y - 4))
            if i > 0:
                bot.append((x - 16, bot_y + 7 + 3 * math.sin(i * 1.7)))
        d = pts_path(top, close=False)
        d += " L%s,%s" % (f(W), f(bot_y - 4))
        # scallops as quadratic curves
        for i in range(n_sc, 0, -1):
            x = i * 32
            d += " Q%s,%s %s,%s" % (f(x - 16), f(bot_y + 14 + 4 * math.sin(i * 1.7)), f(x - 32), f(bot_y - 4))
        return d + " Z"

    body += '<path d="%s" fill="#4F9A32"/>\n' % grass_shape(22, 44, 14, 11)
    body += '<path d="%s" fill="url(#grass)" transform="translate(0,-3)"/>\n' % grass_shape(22, 42, 12, 11)
    # light top strip
    body += '<rect x="0" y="20" width="%d" height="4" fill="#C4EF8C" opacity="0.7"/>\n' % W
    # small clover/flower dots along the grass (wrapped)
    fl = ""
    for x, col in ((60, "#FFFFFF"), (190, "#FFE066"), (330, "#FFFFFF"), (450, "#FFB3C6")):
        for ox in (-W, 0, W):
            xx = x + ox
            if -10 < xx < W + 10:
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    fl += '<circle cx="%s" cy="%s" r="2.2" fill="%s"/>' % (
                        f(xx + 2.6 * math.cos(a)), f(28 + 2.6 * math.sin(a)), col)
                fl += '<circle cx="%s" cy="28" r="1.6" fill="#F5A623"/>' % f(xx)
    body += fl + "\n"
    svg("ground", W, H, body, defs)


# ---------------------------------------------------------------- sling
SLING_W, SLING_H = 160, 400
ARM_L = ((80, 262), (48, 222), (33, 150), (34, 40))
ARM_R = ((80, 262), (112, 222), (127, 150), (126, 40))
TRUNK = ((80, 400), (80, 340), (80, 290), (80, 246))


def band_point(ctrl, y_target):
    # find t on bezier where y == y_target (y decreasing along the arm)
    lo, hi = 0.0, 1.0
    for _ in range(60):
        m = (lo + hi) / 2
        if bez(*ctrl, m)[1] > y_target:
            lo = m
        else:
            hi = m
    return bez(*ctrl, (lo + hi) / 2)


BAND_Y = 58  # y (pixels of the 160x400 picture) where the bands wrap


def wood_tube(ctrl, w0, w1, idp, cap0="round", cap1="round", dark=False):
    """Returns (clipPath def, outline layer, fill+shading layer)."""
    base = WOOD if not dark else "#B27440"
    light = WOOD_L if not dark else "#D19A5E"
    shade = WOOD_D if not dark else "#8A5228"
    shape = tube(ctrl, w0, w1, cap0=cap0, cap1=cap1)
    outline = '<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n' % (
        shape, WOOD_O, WOOD_O)
    cid = "clip" + idp
    clip = '<clipPath id="%s"><path d="%s"/></clipPath>\n' % (cid, shape)
    # shade on the right side, light on the left (light from top-left)
    inner = '<path d="%s" fill="%s"/>' % (tube(ctrl, w0, w1, cap0=cap0, cap1=cap1, shift=-0.75, scale=0.55), shade)
    inner += '<path d="%s" fill="%s"/>' % (tube(ctrl, w0, w1, cap0=cap0, cap1=cap1, shift=0.55, scale=0.28), light)
    fill = '<path d="%s" fill="%s"/>' % (shape, base)
    return clip, outline, fill + '<g clip-path="url(#%s)">%s</g>\n' % (cid, inner)


def band_wrap(ctrl, y, w, dark=False):
    x, yy = band_point(ctrl, y)
    c = "#7E2B20" if not dark else "#6A231A"
    g = ""
    for k, dy in enumerate((-6, 4)):
        g += '<rect x="%s" y="%s" width="%s" height="8" rx="3" fill="%s" stroke="#3E140D" stroke-width="2.5"/>' % (
            f(x - w / 2 - 2), f(yy + dy - 4), f(w + 4), c)
        g += '<rect x="%s" y="%s" width="%s" height="2" rx="1" fill="#B24B3A"/>' % (
            f(x - w / 2 + 1), f(yy + dy - 2.5), f(w - 2))
    return g + "\n"


def make_sling():
    # back arm (right), drawn behind the ball; slightly darker for depth
    clip, o, arm = wood_tube(ARM_R, 30, 22, "armR", dark=True)
    back = o + arm + band_wrap(ARM_R, BAND_Y, 22, dark=True)
    svg("sling_back", SLING_W, SLING_H, back, clip, vw=SLING_W, vh=SLING_H)

    clipA, oA, armL = wood_tube(ARM_L, 30, 22, "armL")
    clipT, oT, trunk = wood_tube(TRUNK, 40, 30, "trunk", cap0="flat", cap1="round")
    # flared foot (same outline/fill layering so the joints merge)
    foot_d = "M54,400 Q62,376 64,350 L96,350 Q98,376 106,400 Z"
    oF = '<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (foot_d, WOOD_O, WOOD_O)
    foot = '<path d="%s" fill="%s"/>' % (foot_d, WOOD)
    foot += '<path d="M59,398 Q65,378 67,354 L74,354 Q72,378 70,398 Z" fill="%s" opacity="0.9"/>' % WOOD_L
    foot += '<path d="M87,354 L93,354 Q96,378 101,398 L89,398 Q88,378 87,354 Z" fill="%s"/>' % WOOD_D
    # grain lines and a knot hole on the trunk
    tgrain = '<path d="M74,262 Q70,300 74,340" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>' % WOOD_D
    tgrain += '<path d="M88,276 Q91,310 88,345" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>' % WOOD_D
    tgrain += '<ellipse cx="84" cy="305" rx="4.5" ry="7" fill="%s" stroke="%s" stroke-width="2"/>' % (WOOD_D, WOOD_O)
    agrain = '<path d="M38,104 Q35,140 39,176" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.6"/>' % WOOD_D
    front = oF + oT + oA + foot + trunk + armL
    front += '<g clip-path="url(#cliptrunk)">%s</g>' % tgrain
    front += '<g clip-path="url(#cliparmL)">%s</g>' % agrain
    front += band_wrap(ARM_L, BAND_Y, 22)
    svg("sling_front", SLING_W, SLING_H, front, clipA + clipT, vw=SLING_W, vh=SLING_H)


# ---------------------------------------------------------------- pouch, band
def make_pouch():
    W, H = 100, 70
    defs = lin("lea", 0, 0, 0, 1, [(0, "#A25C34"), (0.5, "#8A4B2A"), (1, "#5E2F19")])
    shape = "M8,24 Q50,48 92,24 Q96,26 95,32 Q80,66 50,66 Q20,66 5,32 Q4,26 8,24 Z"
    body = '<path d="%s" fill="url(#lea)" stroke="#3E1E10" stroke-width="4" stroke-linejoin="round"/>\n' % shape
    # inner top lip highlight
    body += '<path d="M14,30 Q50,52 86,30" fill="none" stroke="#C07A4C" stroke-width="3" stroke-linecap="round"/>\n'
    # stitching
    body += '<path d="M14,37 Q22,58 50,59 Q78,58 86,37" fill="none" stroke="#E9C9A0" stroke-width="2" stroke-dasharray="4 4" stroke-linecap="round"/>\n'
    # end rings where the bands attach
    for x in (9, 91):
        body += '<circle cx="%d" cy="26" r="6" fill="none" stroke="#434B56" stroke-width="5"/>' % x
        body += '<circle cx="%d" cy="26" r="6" fill="none" stroke="#C7D0DA" stroke-width="2.2"/>' % x
    svg("pouch", W, H, body, defs)


def make_band():
    W, H = 64, 16
    defs = lin("rub", 0, 0, 0, 1, [(0, "#4A1811", 0.0), (0.08, "#5A1E15"), (0.25, "#B24B3A"),
                                    (0.45, "#8A3024"), (0.8, "#6A231A"), (0.94, "#4A1811"), (1, "#4A1811", 0.0)])
    body = '<rect x="0" y="0" width="%d" height="%d" fill="url(#rub)"/>\n' % (W, H)
    # faint periodic texture (period 16 so the strip repeats cleanly)
    for x in range(0, W, 16):
        body += '<rect x="%d" y="5" width="6" height="1.4" fill="#D06A58" opacity="0.35"/>' % (x + 3)
    svg("band", W, H, body, defs)


# ---------------------------------------------------------------- ball
def make_ball():
    S = 100
    defs = rad("ballG", 0.38, 0.34, 0.7, [(0, "#FFC27A"), (0.35, "#FF7A3D"), (0.75, "#F0461F"), (1, "#B8281A")],
               fx=0.34, fy=0.28)
    defs += blur("bb", 3)
    defs += blur("bb2", 1.2)
    defs += '<clipPath id="bc"><circle cx="50" cy="50" r="47"/></clipPath>'
    body = '<circle cx="50" cy="50" r="47" fill="url(#ballG)"/>\n'
    body += '<g clip-path="url(#bc)">'
    # reflected rim light lower-right
    body += '<path d="M86,62 A40,40 0 0 1 58,90" fill="none" stroke="#FFB08A" stroke-width="5" stroke-linecap="round" opacity="0.6" filter="url(#bb2)"/>'
    # soft big highlight
    body += '<ellipse cx="38" cy="30" rx="21" ry="14" fill="#FFFFFF" opacity="0.55" filter="url(#bb)" transform="rotate(-30 38 30)"/>'
    body += '</g>'
    # crisp glint
    body += '<ellipse cx="34" cy="27" rx="10" ry="6" fill="#FFFFFF" opacity="0.95" transform="rotate(-35 34 27)"/>\n'
    body += '<circle cx="49" cy="20" r="2.6" fill="#FFFFFF" opacity="0.85"/>\n'
    body += '<circle cx="50" cy="50" r="47" fill="none" stroke="#7E1E0E" stroke-width="5"/>\n'
    svg("ball", S, S, body, defs)


# ---------------------------------------------------------------- pin
PIN_W, PIN_H = 60, 180


def pin_path():
    r = [(30, 4), ((37, 4), (41.5, 11), (41.5, 21)), ((41.5, 31), (36.5, 36), (36.5, 47)),
         ((36.5, 66), (56.5, 84), (56.5, 118)), ((56.5, 146), (50, 166), (45, 176))]
    d = "M30,4"
    for seg in r[1:]:
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for p in seg for v in p)
    d += " Q30,179 15,176"
    for seg in reversed(r[1:]):
        pass
    # mirrored left side, walking back up
    left = [((10, 166), (3.5, 146), (3.5, 118)), ((3.5, 84), (23.5, 66), (23.5, 47)),
            ((23.5, 36), (18.5, 31), (18.5, 21)), ((18.5, 11), (23, 4), (30, 4))]
    for seg in left:
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for p in seg for v in p)
    return d + " Z"


def make_pin():
    d = pin_path()
    defs = lin("pinG", 0, 0, 1, 0, [(0, "#D4D4D4"), (0.12, "#F2F2F2"), (0.34, "#FFFFFF"),
                                     (0.62, "#F4F4F4"), (0.86, "#D2D2D2"), (1, "#B4B4B4")])
    defs += '<clipPath id="pc"><path d="%s"/></clipPath>\n' % d
    defs += blur("pb", 2.2)
    body = '<path d="%s" fill="url(#pinG)"/>\n' % d
    body += '<g clip-path="url(#pc)">'
    # two light grey stripes on the neck
    body += '<path d="M0,52 Q30,57 60,52 L60,60 Q30,65 0,60 Z" fill="#C6C6C6"/>'
    body += '<path d="M0,66 Q30,71 60,66 L60,71 Q30,76 0,71 Z" fill="#C6C6C6"/>'
    # soft shade at base and under head
    body += '<ellipse cx="30" cy="182" rx="34" ry="12" fill="#A8A8A8" opacity="0.55" filter="url(#pb)"/>'
    body += '<ellipse cx="46" cy="118" rx="9" ry="40" fill="#A0A0A0" opacity="0.35" filter="url(#pb)"/>'
    # glossy highlight streaks
    body += '<ellipse cx="17" cy="112" rx="4.5" ry="26" fill="#FFFFFF" opacity="0.95" filter="url(#pb)"/>'
    body += '<ellipse cx="25" cy="17" rx="4" ry="6" fill="#FFFFFF" opacity="0.95"/>'
    body += '</g>\n'
    body += '<path d="%s" fill="none" stroke="#6A6A6A" stroke-width="3.2" stroke-linejoin="round"/>\n' % d
    svg("pin", PIN_W, PIN_H, body, defs)


# ---------------------------------------------------------------- particles
def make_dot():
    # white core, a faint grey rim so the dots read on the pale sky, soft fade
    defs = rad("dg", 0.5, 0.5, 0.5, [(0, "#FFFFFF"), (0.56, "#FFFFFF"), (0.7, "#C8CDD2", 0.9),
                                     (0.84, "#8E959C", 0.35), (1, "#8E959C", 0)])
    svg("dot", 24, 24, '<circle cx="12" cy="12" r="12" fill="url(#dg)"/>', defs)


def make_spark():
    defs = rad("sg", 0.5, 0.5, 0.5, [(0, "#FFFFFF", 0.9), (0.35, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
    c = 16
    # 4-point star with concave sides
    d = "M16,1 Q17.6,14.4 31,16 Q17.6,17.6 16,31 Q14.4,17.6 1,16 Q14.4,14.4 16,1 Z"
    d2 = "M16,7 Q16.8,15.2 25,16 Q16.8,16.8 16,25 Q15.2,16.8 7,16 Q15.2,15.2 16,7 Z"
    body = '<circle cx="16" cy="16" r="16" fill="url(#sg)"/>'
    body += '<path d="%s" fill="#FFFFFF"/>' % d
    body += '<path d="%s" fill="#FFFFFF" transform="rotate(45 16 16)" opacity="0.7"/>' % d2
    svg("spark", 32, 32, body, defs)


def make_shard():
    body = '<path d="M5,27 L17,3 L28,22 Z" fill="#FFFFFF" stroke="#9A9A9A" stroke-width="1.6" stroke-linejoin="round"/>'
    body += '<path d="M17,3 L28,22 L17,18 Z" fill="#D9D9D9"/>'
    body += '<path d="M5,27 L17,18 L28,22 Z" fill="#EDEDED"/>'
    body += '<path d="M5,27 L17,3 L28,22 Z" fill="none" stroke="#9A9A9A" stroke-width="1.6" stroke-linejoin="round"/>'
    svg("shard", 32, 32, body)


def make_confetti():
    body = rrect(1, 4, 14, 8, 1.2, 'fill="#FFFFFF"')
    body += rrect(1, 8.5, 14, 3.5, 1.0, 'fill="#E2E2E2"')
    svg("confetti", 16, 16, body)


# ---------------------------------------------------------------- gadgets
def make_platform():
    W, H = 400, 60
    defs = lin("pl", 0, 0, 0, 1, [(0, "#E4A96A"), (0.18, "#D3955A"), (0.7, "#C6874A"), (1, "#9A5E2E")])
    body = rrect(3.5, 3.5, W - 7, H - 7, 12, 'fill="url(#pl)" stroke="%s" stroke-width="7"' % WOOD_O)
    # plank seam and grain
    body += '<path d="M200,8 L200,52" stroke="%s" stroke-width="3" opacity="0.7"/>' % WOOD_D
    body += '<path d="M24,24 Q90,18 170,26" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.55"/>' % WOOD_D
    body += '<path d="M40,40 Q110,44 180,38" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>' % WOOD_D
    body += '<path d="M220,34 Q300,28 380,36" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.55"/>' % WOOD_D
    body += '<path d="M236,20 Q280,16 330,22" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>' % WOOD_D
    body += '<ellipse cx="300" cy="24" rx="7" ry="4" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % WOOD_D
    # top highlight
    body += '<path d="M18,11 L382,11" stroke="#F4C98F" stroke-width="3" stroke-linecap="round" opacity="0.9"/>'
    # nails
    for x in (24, 176, 224, 376):
        body += '<circle cx="%d" cy="30" r="5.5" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x, STEEL, STEEL_O)
        body += '<circle cx="%s" cy="28.5" r="2" fill="#FFFFFF" opacity="0.8"/>' % f(x - 1.5)
    svg("platform", W, H, body, defs)


def make_holder():
    S = 80
    defs = lin("st", 0, 0, 0, 1, [(0, STEEL_L), (0.45, STEEL), (1, STEEL_D)])
    defs += lin("stv", 0, 0, 1, 0, [(0, STEEL_L), (0.5, STEEL), (1, STEEL_D)])
    o = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % STEEL_O
    body = ""
    # braces
    body += '<path d="M14,20 Q18,48 36,60 L44,60 Q62,48 66,20 L56,20 Q54,40 40,50 Q26,40 24,20 Z" fill="url(#stv)" %s/>' % o
    # post
    body += rrect(33, 16, 14, 50, 4, 'fill="url(#stv)" %s' % o)
    # top plate (the pin stands on it)
    body += rrect(4, 6, 72, 16, 6, 'fill="url(#st)" %s' % o)
    body += '<path d="M12,10.5 L68,10.5" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
    # bolt at the bottom
    body += '<circle cx="40" cy="66" r="10" fill="url(#st)" %s/>' % o
    body += '<path d="M34,66 L46,66" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % STEEL_O
    body += '<circle cx="37" cy="62" r="2.4" fill="#FFFFFF" opacity="0.8"/>'
    # rivets on plate
    for x in (14, 66):
        body += '<circle cx="%d" cy="14" r="3" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, STEEL_D, STEEL_O)
    svg("holder", S, S, body, defs)


def make_hinge():
    S = 50
    defs = rad("hg", 0.4, 0.35, 0.7, [(0, "#FFFFFF"), (0.35, STEEL_L), (0.8, STEEL), (1, STEEL_D)])
    body = '<circle cx="25" cy="25" r="21" fill="url(#hg)" stroke="%s" stroke-width="5"/>' % STEEL_O
    body += '<circle cx="25" cy="25" r="14" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % STEEL_D
    body += '<path d="M17,33 L33,17" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % STEEL_O
    body += '<path d="M18.5,34 L34,18.5" stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" opacity="0.7"/>'
    body += '<ellipse cx="17" cy="15" rx="5" ry="3" fill="#FFFFFF" opacity="0.85" transform="rotate(-40 17 15)"/>'
    svg("hinge", S, S, body, defs)


def make_chain_link():
    W, H = 30, 60
    defs = lin("cg", 0, 0, 1, 0, [(0, STEEL_L), (0.4, STEEL), (1, STEEL_D)])
    d = ("M15,3 C24,3 27,10 27,18 L27,42 C27,50 24,57 15,57 C6,57 3,50 3,42 L3,18 C3,10 6,3 15,3 Z "
         "M15,12 C11.5,12 10.5,15 10.5,19 L10.5,41 C10.5,45 11.5,48 15,48 C18.5,48 19.5,45 19.5,41 "
         "L19.5,19 C19.5,15 18.5,12 15,12 Z")
    body = '<path d="%s" fill="url(#cg)" fill-rule="evenodd" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, STEEL_O)
    body += '<path d="M6.8,20 L6.8,40" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round" opacity="0.85"/>'
    body += '<path d="M10,7.5 Q15,5.5 20,7.5" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" opacity="0.8"/>'
    svg("chain_link", W, H, body, defs)


def make_teleport_ring():
    # White so that a portal's tint colours it; the dark edges either side of
    # the band stay dark under any tint, so the ring reads on pale skies and
    # white clouds as well as on dusk.
    S = 200
    EDGE = "#2A2440"
    defs = blur("tr1", 8, 0.3) + blur("tr2", 3, 0.3)
    defs += rad("tin", 0.5, 0.5, 0.5, [(0, "#FFFFFF", 0.0), (0.62, "#FFFFFF", 0.0), (0.8, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)])
    body = '<circle cx="100" cy="100" r="100" fill="url(#tin)"/>'
    body += '<circle cx="100" cy="100" r="78" fill="none" stroke="#FFFFFF" stroke-width="30" opacity="0.5" filter="url(#tr1)"/>'
    body += '<circle cx="100" cy="100" r="78" fill="none" stroke="%s" stroke-width="22" opacity="0.8"/>' % EDGE
    body += '<circle cx="100" cy="100" r="78" fill="none" stroke="#FFFFFF" stroke-width="14"/>'
    body += '<circle cx="100" cy="100" r="78" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.9" filter="url(#tr2)"/>'
    body += '<circle cx="100" cy="100" r="62" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-dasharray="10 14" opacity="0.8"/>'
    # swirl arcs
    for a in (0, 120, 240):
        body += ('<path d="M100,44 A56,56 0 0 1 148,72" fill="none" stroke="#FFFFFF" stroke-width="3.5" '
                 'stroke-linecap="round" opacity="0.7" transform="rotate(%d 100 100)"/>' % a)
    # sparkles
    sp = "M0,-7 Q0.9,-0.9 7,0 Q0.9,0.9 0,7 Q-0.9,0.9 -7,0 Q-0.9,-0.9 0,-7 Z"
    for a, r, s in ((30, 92, 1.3), (110, 93, 0.9), (200, 91, 1.1), (290, 94, 0.8)):
        x = 100 + r * math.cos(math.radians(a))
        y = 100 + r * math.sin(math.radians(a))
        body += '<path d="%s" fill="#FFFFFF" transform="translate(%s %s) scale(%s)"/>' % (sp, f(x), f(y), f(s))
    svg("teleport_ring", S, S, body, defs)


def make_down_zone():
    W, H = 200, 100
    defs = lin("wg", 0, 0, 0, 1, [(0, "#5CC2EE"), (0.35, "#3DA5E0"), (1, "#1F69AE")])

    def wave(y0, amp, ph, n=50):
        pts = []
        for i in range(n + 1):
            x = i * W / n
            pts.append((x, y0 - amp * math.cos(2 * math.pi * x / 100 + ph)))
        return pts

    top = wave(16, 5, 0)
    body = '<path d="%s" fill="url(#wg)"/>' % pts_path(top + [(W, H), (0, H)])
    # foam crest line
    body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round" opacity="0.95"/>' % pts_path(top, close=False)
    body += '<path d="%s" fill="none" stroke="#A6E3FA" stroke-width="3" opacity="0.8"/>' % pts_path(wave(26, 3, math.pi), close=False)
    # deeper wave bands
    body += '<path d="%s" fill="#2A82C6" opacity="0.45"/>' % pts_path(wave(58, 4, 1.2) + [(W, H), (0, H)])
    # shine dashes and bubbles (kept inside the tile so it repeats cleanly)
    for x, y, w in ((22, 40, 22), (120, 46, 30), (70, 72, 18), (160, 80, 16)):
        body += '<path d="M%d,%d L%d,%d" stroke="#BDEBFB" stroke-width="3" stroke-linecap="round" opacity="0.7"/>' % (x, y, x + w, y)
    for x, y, r in ((52, 52, 3), (58, 62, 2), (146, 64, 2.5), (100, 86, 2)):
        body += '<circle cx="%d" cy="%d" r="%s" fill="none" stroke="#D8F4FD" stroke-width="1.5" opacity="0.8"/>' % (x, y, f(r))
    svg("down_zone", W, H, body, defs)


def make_wall():
    S = 80
    rnd = random.Random(5)
    defs = lin("wl", 0, 0, 1, 1, [(0, "#C4BAAE"), (1, "#A99E90")])
    body = '<rect width="80" height="80" fill="%s"/>' % STONE_O  # mortar
    body += rrect(3, 3, 74, 74, 7, 'fill="url(#wl)"')
    # bevel: light top-left, dark bottom-right
    body += '<path d="M6,70 L6,12 Q6,6 12,6 L70,6" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % STONE_L
    body += '<path d="M10,74 L68,74 Q74,74 74,68 L74,10" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % STONE_D
    # small stone dots
    for _ in range(14):
        x, y = rnd.uniform(14, 66), rnd.uniform(14, 66)
        body += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.55"/>' % (
            f(x), f(y), f(rnd.uniform(1, 2.2)), STONE_D if rnd.random() < 0.6 else STONE_L)
    svg("wall", S, S, body, defs)


# ---------------------------------------------------------------- UI
def star_shape(cx, cy, ro, ri):
    return pts_path(star_pts(cx, cy, ro, ri))


def make_stars():
    defs = lin("gold", 0, 0, 0, 1, [(0, "#FFE680"), (0.5, "#FFC21F"), (1, "#F59E0B")])
    defs += lin("grey", 0, 0, 0, 1, [(0, "#DDE1E6"), (1, "#B6BCC4")])
    defs += blur("ssh", 4)
    d = star_shape(100, 108, 84, 40)
    for name, fill, outl, inner, shine in (("star_full", "url(#gold)", "#B8690A", "#FFD54A", 0.75),
                                          ("star_empty", "url(#grey)", "#8A9099", "#C9CED5", 0.35)):
        body = '<path d="%s" fill="#000000" opacity="0.18" filter="url(#ssh)" transform="translate(0 5)" stroke="#000" stroke-width="20" stroke-linejoin="round"/>' % d
        body += '<path d="%s" fill="%s" stroke="%s" stroke-width="18" stroke-linejoin="round"/>' % (d, outl, outl)
        body += '<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (d, fill, fill if name == "star_empty" else "#FFC21F")
        # inner facet
        body += '<path d="%s" fill="%s" opacity="0.55"/>' % (star_shape(100, 110, 46, 22), inner)
        # shine
        body += '<path d="M62,80 Q78,74 92,54" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="%s"/>' % f(shine)
        if name == "star_empty":
            body = body  # greyed, no sparkle
        else:
            body += '<circle cx="56" cy="92" r="5" fill="#FFFFFF" opacity="0.8"/>'
        svg(name, 200, 200, body, defs)


def card(w, h, r, defs_id):
    defs = blur(defs_id + "sh", 10, 0.2)
    defs += lin(defs_id + "g", 0, 0, 0, 1, [(0, "#FFFDF7"), (1, "#FFF3DE")])
    m = 22
    body = rrect(m, m + 6, w - 2 * m, h - 2 * m, r, 'fill="#5A3418" opacity="0.28" filter="url(#%ssh)"' % defs_id)
    body += rrect(m, m - 4, w - 2 * m, h - 2 * m, r, 'fill="#F0DDBB"')
    body += rrect(m + 8, m + 4, w - 2 * m - 16, h - 2 * m - 16, r - 8, 'fill="url(#%sg)"' % defs_id)
    body += rrect(m + 8, m + 4, w - 2 * m - 16, h - 2 * m - 16, r - 8, 'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.9"')
    return defs, body


def make_panels():
    defs, body = card(900, 900, 64, "p")
    svg("panel", 900, 900, body, defs)
    defs, body = card(900, 220, 44, "i")
    svg("info_panel", 900, 220, body, defs)


def make_button_round():
    S = 220
    defs = lin("bw", 0, 0, 0, 1, [(0, "#FFFFFF"), (1, "#EDEDED")])
    defs += blur("bsh", 5, 0.2)
    body = '<circle cx="110" cy="118" r="96" fill="#000000" opacity="0.25" filter="url(#bsh)"/>'
    body += '<circle cx="110" cy="112" r="96" fill="#9E9E9E"/>'  # bevel bottom
    body += '<circle cx="110" cy="104" r="94" fill="url(#bw)"/>'
    body += '<circle cx="110" cy="104" r="84" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.9"/>'
    body += '<path d="M46,78 A70,70 0 0 1 120,36" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.9"/>'
    body += '<circle cx="110" cy="108" r="96" fill="none" stroke="#7A7A7A" stroke-width="5" opacity="0.9"/>'
    svg("button_round", S, S, body, defs)


def icon(name, body):
    defs = blur("ish", 2.5, 0.3)
    shadow = '<g transform="translate(0 4)" opacity="0.25" filter="url(#ish)">%s</g>' % body.replace(
        "#FFFFFF", "#000000")
    svg(name, 128, 128, shadow + body, defs)


def make_icons():
    # restart: circular arrow (clockwise, gap at the top right)
    r = 36
    pts = []
    for k in range(0, 41):
        a = math.radians(-40 - k * 7.5)  # from -40 deg going counter-clockwise to -340
        pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    b = '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>' % pts_path(pts, close=False)
    # arrow head at the start point (-40 deg), pointing clockwise
    a0 = math.radians(-40)
    x0, y0 = 64 + r * math.cos(a0), 66 + r * math.sin(a0)
    tx, ty = -math.sin(a0), math.cos(a0)  # clockwise tangent
    nx, ny = math.cos(a0), math.sin(a0)
    tip = (x0 + tx * 14, y0 + ty * 14)
    p1 = (x0 + nx * 19 - tx * 8, y0 + ny * 19 - ty * 8)
    p2 = (x0 - nx * 19 - tx * 8, y0 - ny * 19 - ty * 8)
    b += '<path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>' % pts_path([tip, p1, p2])
    icon("icon_restart", b)
    # next / prev: rounded triangle + bar
    tri = '<path d="M40,26 L96,64 L40,102 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="16" stroke-linejoin="round"/>'
    icon("icon_next", '<g transform="translate(-4 0)">%s</g>' % tri)
    icon("icon_prev", '<g transform="translate(132 0) scale(-1 1)">%s</g>' % tri)
    # list: three bullet lines
    b = ""
    for y in (34, 64, 94):
        b += '<circle cx="26" cy="%d" r="10" fill="#FFFFFF"/>' % y
        b += '<path d="M50,%d L104,%d" stroke="#FFFFFF" stroke-width="17" stroke-linecap="round"/>' % (y, y)
    icon("icon_list", b)
    # lock
    icon("icon_lock", lock_shape(64, 64, 1.0, "#FFFFFF"))


def lock_shape(cx, cy, s, col, hole="evenodd"):
    # shackle
    b = '<g transform="translate(%s %s) scale(%s)">' % (f(cx), f(cy), f(s))
    b += '<path d="M-22,-4 L-22,-22 A22,22 0 0 1 22,-22 L22,-4" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % col
    body = ("M-38,-10 Q-38,-14 -34,-14 L34,-14 Q38,-14 38,-10 L38,38 Q38,48 28,48 L-28,48 Q-38,48 -38,38 Z "
            "M0,4 A9,9 0 0 0 -5,20.5 L-7,34 L7,34 L5,20.5 A9,9 0 0 0 0,4 Z")
    b += '<path d="%s" fill="%s" fill-rule="%s"/>' % (body, col, hole)
    b += "</g>"
    return b


def make_level_buttons():
    defs = blur("lsh", 5, 0.2)
    defs += lin("lb", 0, 0, 0, 1, [(0, "#7CCBFA"), (1, "#3D9BE8")])
    defs += lin("lg", 0, 0, 0, 1, [(0, "#D5DAE0"), (1, "#AEB5BE")])
    for name, face, bevel, outl in (("level_button_open", "url(#lb)", "#2670B8", "#1D4F85"),
                                    ("level_button_locked", "url(#lg)", "#8D949D", "#6A717A")):
        body = rrect(16, 22, 168, 166, 38, 'fill="#000000" opacity="0.25" filter="url(#lsh)"')
        body += rrect(14, 18, 172, 168, 40, 'fill="%s"' % outl)
        body += rrect(20, 24, 160, 156, 34, 'fill="%s"' % bevel)
        body += rrect(20, 20, 160, 146, 34, 'fill="%s"' % face)
        body += '<path d="M44,38 L120,38" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.6"/>'
        body += '<circle cx="142" cy="38" r="5" fill="#FFFFFF" opacity="0.6"/>'
        if name.endswith("locked"):
            body += lock_shape(100, 96, 0.95, "#7C838C")
            body += lock_shape(100, 92, 0.95, "#F4F6F8")
        svg(name, 200, 200, body, defs)


# ---------------------------------------------------------------- logo
def logo_strokes():
    """Skeleton strokes of the rounded letters 'Pin Sling' (unscaled).

    Returns (list of path d strings, list of i-dot centres, total width).
    Baseline y=0, cap height 190, x-height 130, descender to 60.
    """
    T, X, B, D = -190, -130, 0, 62
    paths, dots = [], []
    x = 0
    gap = 66
    # P
    paths.append("M%s,%s L%s,%s L%s,%s A48,48 0 0 1 %s,%s L%s,%s" % (
        f(x), f(B), f(x), f(T), f(x + 42), f(T), f(x + 42), f(T + 96), f(x), f(T + 96)))
    x += 90 + gap
    # i
    paths.append("M%s,%s L%s,%s" % (f(x), f(X), f(x), f(B)))
    dots.append((x, T + 8))
    x += gap
    # n
    paths.append("M%s,%s L%s,%s" % (f(x), f(B), f(x), f(X)))
    paths.append("M%s,%s L%s,%s A46,46 0 0 1 %s,%s L%s,%s" % (
        f(x), f(B), f(x), f(X + 46), f(x + 92), f(X + 46), f(x + 92), f(B)))
    x += 92 + gap + 40
    # S
    cx = x + 46
    rt, rb = 46, 49
    yt, yb = T + rt, B - rb
    a = math.radians(-28)
    sx, sy = cx + rt * math.cos(a), yt + rt * math.sin(a)
    a2 = math.radians(152)
    ex, ey = cx + rb * math.cos(a2), yb + rb * math.sin(a2)
    paths.append("M%s,%s A%d,%d 0 1 0 %s,%s A%d,%d 0 1 1 %s,%s" % (
        f(sx), f(sy), rt, rt, f(cx), f(yt + rt), rb, rb, f(ex), f(ey)))
    x += 96 + gap
    # l
    paths.append("M%s,%s L%s,%s" % (f(x), f(T), f(x), f(B)))
    x += gap
    # i
    paths.append("M%s,%s L%s,%s" % (f(x), f(X), f(x), f(B)))
    dots.append((x, T + 8))
    x += gap
    # n
    paths.append("M%s,%s L%s,%s" % (f(x), f(B), f(x), f(X)))
    paths.append("M%s,%s L%s,%s A46,46 0 0 1 %s,%s L%s,%s" % (
        f(x), f(B), f(x), f(X + 46), f(x + 92), f(X + 46), f(x + 92), f(B)))
    x += 92 + gap
    # g : bowl + stem with descender hook
    r = 58
    cx = x + r
    cy = X + 64
    paths.append("M%s,%s A%d,%d 0 1 0 %s,%s A%d,%d 0 1 0 %s,%s" % (
        f(cx + r), f(cy), r, 62, f(cx - r), f(cy), r, 62, f(cx + r), f(cy)))
    paths.append("M%s,%s L%s,%s C%s,%s %s,%s %s,%s" % (
        f(cx + r), f(X), f(cx + r), f(B + 14), f(cx + r), f(D + 22), f(cx - 40), f(D + 24), f(cx - 56), f(D - 8)))
    x = cx + r
    return paths, dots, x


def make_logo():
    W, H = 900, 400
    paths, dots, total = logo_strokes()
    SW = 46  # letter stroke width (unscaled)
    margin = 52
    s = (W - 2 * margin - SW) / total
    s = min(s, 1.0)
    tx = (W - total * s) / 2
    ty = 262
    defs = lin("lf", 0, -215, 0, 25, [(0, "#FFE680"), (0.45, "#FFC21F"), (1, "#FF8A1F")],
               units="userSpaceOnUse")
    defs += blur("lgsh", 6, 0.2)
    defs += rad("lball", 0.38, 0.34, 0.7, [(0, "#FFC27A"), (0.35, "#FF7A3D"), (0.75, "#F0461F"), (1, "#B8281A")],
                fx=0.34, fy=0.28)
    g = '<g transform="translate(%s %s) rotate(-3 %s 0) scale(%s)">' % (f(tx), f(ty), f(total * s / 2), f(s))

    def layer(width, color, extra=""):
        return "".join('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" %s/>'
                       % (d, color, f(width), extra) for d in paths)

    def dot_layer(r, color, extra=""):
        return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (f(x), f(y), f(r), color, extra) for x, y in dots)

    DR = 27
    inner = ""
    # drop shadow
    inner += '<g transform="translate(0 14)" opacity="0.3" filter="url(#lgsh)">%s%s</g>' % (
        layer(SW + 44, "#5A3418"), dot_layer(DR + 22, "#5A3418"))
    inner += layer(SW + 44, "#FFFFFF") + dot_layer(DR + 22, "#FFFFFF")
    inner += layer(SW + 24, "#5A3418") + dot_layer(DR + 12, "#5A3418")
    # bottom shade of letters (3D lip)
    inner += '<g transform="translate(0 6)">%s</g>' % layer(SW, "#D96A12")
    inner += layer(SW, "url(#lf)")
    # highlight
    inner += '<g transform="translate(-5 -7)" opacity="0.55">%s</g>' % layer(10, "#FFFFFF")
    # i-dots are little balls
    inner += dot_layer(DR, "url(#lball)")
    inner += "".join('<ellipse cx="%s" cy="%s" rx="9" ry="5.5" fill="#FFFFFF" opacity="0.9" transform="rotate(-35 %s %s)"/>'
                     % (f(x - 9), f(y - 10), f(x - 9), f(y - 10)) for x, y in dots)
    g += inner + "</g>"
    # aim-preview dots arcing over the title (nod to the gameplay)
    arc = ""
    for k in range(7):
        t = k / 6
        x = 60 + t * 250
        y = 96 - 70 * math.sin(t * math.pi * 0.9) + 30 * t
        arc += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" stroke="#5A3418" stroke-width="4"/>' % (f(x), f(y), f(9 - k * 0.6))
    body = arc + g
    svg("logo", W, H, body, defs)


# ---------------------------------------------------------------- app icon
def make_app_icon():
    """The game's icon for desktops and its window: the ball pulled back in the
    sling against the sky, on a rounded tile. Made of the game's own pictures,
    so it changes with them; 256 px, and legible down to 16 px."""
    S = 256
    M, R = 10, 54  # tile margin and corner radius

    def placed(name, x, y, scale):
        d, b, _, _ = PARTS[name]
        return d, '<g transform="translate(%s %s) scale(%s)">%s</g>\n' % (f(x), f(y), f(scale), b)

    defs = lin("iconSky", 0, 0, 0, 1, [(0, "#4FAFE8"), (0.6, "#9AD6F4"), (1, "#D9F2FC")])
    defs += lin("iconGrass", 0, 0, 0, 1, [(0, "#A8E06A"), (0.25, "#7CC54A"), (1, "#4F9A32")])
    defs += blur("iconShadow", 5, 0.2)
    defs += '<clipPath id="iconTile">%s</clipPath>\n' % rrect(M, M, S - 2 * M, S - 2 * M, R, "")
    body = rrect(M, M + 5, S - 2 * M, S - 2 * M, R, 'fill="#2A4A66" opacity="0.35" filter="url(#iconShadow)"')
    body += '<g clip-path="url(#iconTile)">'
    body += '<rect x="0" y="0" width="%d" height="%d" fill="url(#iconSky)"/>' % (S, S)
    # a hill for the sling to stand on
    body += '<path d="M0,214 Q70,196 128,204 Q190,212 256,196 L256,256 L0,256 Z" fill="url(#iconGrass)"/>'
    body += '<path d="M0,214 Q70,196 128,204 Q190,212 256,196" fill="none" stroke="#4F9A32" stroke-width="4"/>'

    sx, sy, ss = 68, 26, 0.75  # the sling's place and scale on the tile
    ball_x, ball_y, ball_s = 112, 150, 0.8  # the ball's centre and scale: pulled back and aimed
    ball_r = 50 * ball_s

    def on_tile(p):
        return sx + p[0] * ss, sy + p[1] * ss

    back_tip = on_tile(band_point(ARM_R, BAND_Y))
    front_tip = on_tile(band_point(ARM_L, BAND_Y))
    pouch_s = 0.92
    pouch_x, pouch_y = ball_x - 50 * pouch_s, ball_y + 6 - 26 * pouch_s
    pouch_l = (pouch_x + 9 * pouch_s, pouch_y + 26 * pouch_s)
    pouch_r = (pouch_x + 91 * pouch_s, pouch_y + 26 * pouch_s)

    def band(a, b, dark=False):
        c = "#6A231A" if dark else "#7E2B20"
        g = '<path d="M%s,%s L%s,%s" stroke="#3E140D" stroke-width="11" stroke-linecap="round"/>' % (
            f(a[0]), f(a[1]), f(b[0]), f(b[1]))
        g += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (
            f(a[0]), f(a[1]), f(b[0]), f(b[1]), c)
        g += '<path d="M%s,%s L%s,%s" stroke="#B24B3A" stroke-width="2" stroke-linecap="round" opacity="0.8"/>' % (
            f(a[0] - 1.5), f(a[1]), f(b[0] - 1.5), f(b[1]))
        return g + "\n"

    d, b = placed("sling_back", sx, sy, ss)
    defs += d
    body += b
    body += band(back_tip, pouch_r, dark=True)
    # pulled back, the ball is nearer than the sling
    d, b = placed("sling_front", sx, sy, ss)
    defs += d
    body += b
    d, b = placed("ball", ball_x - ball_r, ball_y - ball_r, ball_s)
    defs += d
    body += b
    d, b = placed("pouch", pouch_x, pouch_y, pouch_s)  # cups the ball from the front
    defs += d
    body += b
    body += band(front_tip, pouch_l)
    body += '</g>'
    # a light rim keeps the tile apart from dark and light panels alike
    body += rrect(M + 1.5, M + 1.5, S - 2 * M - 3, S - 2 * M - 3, R - 1.5,
                  'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.6"')
    svg("app_icon", S, S, body, defs)


def main():
    make_background()
    make_ground()
    make_earth()
    make_sling()
    make_pouch()
    make_band()
    make_ball()
    make_pin()
    make_dot()
    make_spark()
    make_shard()
    make_confetti()
    make_platform()
    make_holder()
    make_hinge()
    make_chain_link()
    make_teleport_ring()
    make_down_zone()
    make_wall()
    make_stars()
    make_panels()
    make_button_round()
    make_icons()
    make_level_buttons()
    make_logo()
    make_app_icon()
    for name, text in sorted(OUT.items()):
        with open(os.path.join(HERE, name + ".svg"), "w") as fh:
            fh.write(text)
    # attachment points of the sling bands (fractions of the picture)
    l = band_point(ARM_L, BAND_Y)
    r = band_point(ARM_R, BAND_Y)
    print("wrote %d svg files" % len(OUT))
    print("band attach front(left) arm: (%.3f, %.3f)  back(right) arm: (%.3f, %.3f)" % (
        l[0] / SLING_W, l[1] / SLING_H, r[0] / SLING_W, r[1] / SLING_H))
    tl = bez(*ARM_L, 1.0)
    tr = bez(*ARM_R, 1.0)
    print("fork tip cap centres: left (%.3f, %.3f) right (%.3f, %.3f); outline top y %.3f" % (
        tl[0] / SLING_W, tl[1] / SLING_H, tr[0] / SLING_W, tr[1] / SLING_H, (tl[1] - 11 - 3.5) / SLING_H))


if __name__ == "__main__":
    main()
