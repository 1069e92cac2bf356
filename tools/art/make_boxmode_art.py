#!/usr/bin/env python3
"""Writes the pictures of the box-throw mode ("Box Toss"): SVG sources into
tools/art/boxmode/ and the PNGs rendered from them into data/art/boxmode/.

Run:  python3 tools/art/make_boxmode_art.py          (SVGs and PNGs)
      python3 tools/art/make_boxmode_art.py --svg-only

Rendering needs rsvg-convert (Debian package librsvg2-bin); each PNG then
goes through png_rgba.py, because rsvg-convert writes opaque pictures as RGB.
The helpers and the soft, lit-from-the-top-left look come from make_art.py.

The textures that wrap meshes (theme_*, wall) are built from shapes whose
periods divide the tile, and every shape that crosses an edge is drawn again
on the far side, so the tiles wrap without a seam.  Each colour band has a
pattern of its own, so that the bands also differ in grey:
  blue stripes, green dots, pink waves, purple stars, yellow checks,
  black gold zigzags.
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_art as art  # noqa: E402
from make_art import blur, f, lin, lock_shape, pts_path, rad, rrect, star_pts, svg  # noqa: E402

SVG_DIR = os.path.join(HERE, "boxmode")
PNG_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "data", "art", "boxmode"))

# Per band: light, base, dark, accent (the pattern's colour), outline.
BANDS = {
    "blue": ("#C4E6FF", "#4DA6F2", "#1F66BA", "#FFFFFF", "#174A87"),
    "green": ("#D2F5BC", "#62C95C", "#2F8C3E", "#EFFFE0", "#1F5E2A"),
    "pink": ("#FFE0EF", "#FF86BE", "#D9488D", "#FFF4FA", "#8E2458"),
    "purple": ("#E3D1FF", "#9B6DE2", "#5B30AA", "#FFE58A", "#3A1A73"),
    "yellow": ("#FFF6C2", "#FFD640", "#E5A412", "#FFFBE6", "#9A6A06"),
    "black": ("#4A4A56", "#23232B", "#101015", "#D9B75E", "#050507"),
}
BAND_ORDER = ("blue", "green", "pink", "purple", "yellow", "black")

OUTLINE = "#2E2638"  # faces and drawn details
CARD_SHADOW = "#5A3418"


def wrapped(W, H, x, y, r, draw):
    """draw(x, y) at (x, y) and at its copies across every edge it comes within r of."""
    out = ""
    for dx in (-W, 0, W):
        for dy in (-H, 0, H):
            cx, cy = x + dx, y + dy
            if -r <= cx <= W + r and -r <= cy <= H + r:
                out += draw(cx, cy)
    return out


# --------------------------------------------------------------- band patterns
# Each returns the SVG body of a W x H tile.  `cells` sets the pattern's scale
# as the number of repeats across the width; W / cells must divide H.

def pat_stripes(W, H, cells, base, ink, shade):
    """Diagonal stripes at 45 degrees: lines x + y = k * p for a period p dividing W and H."""
    p = W / cells
    w = p * 0.5 / math.sqrt(2)  # the stripe's width across its direction
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)
    k = -H
    lines = ""
    hl = ""
    while k <= W + H:
        lines += "M%s,%s L%s,%s " % (f(k + p), f(-p), f(k - H - p), f(H + p))
        hl += "M%s,%s L%s,%s " % (f(k + p - w * 0.55), f(-p), f(k - H - p - w * 0.55), f(H + p))
        k += p
    body += '<path d="%s" stroke="%s" stroke-width="%s" opacity="0.22" transform="translate(%s %s)"/>' % (
        lines, shade, f(w * 1.12), f(w * 0.18), f(w * 0.18))
    body += '<path d="%s" stroke="%s" stroke-width="%s"/>' % (lines, ink, f(w))
    body += '<path d="%s" stroke="%s" stroke-width="%s" opacity="0.35"/>' % (hl, "#FFFFFF", f(w * 0.18))
    return body


def pat_dots(W, H, cells, base, ink, shade):
    """Polka dots on a staggered grid (rows of an even count, so the stagger wraps)."""
    p = W / cells
    rows = int(round(H / p)) * 2
    r = p * 0.27
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)

    def dot(x, y):
        return ('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.25"/>' % (f(x + r * 0.12), f(y + r * 0.16), f(r * 1.04), shade)
                + '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), ink)
                + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.45"/>' % (f(x - r * 0.35), f(y - r * 0.38), f(r * 0.28)))

    for j in range(rows):
        y = (j + 0.5) * H / rows
        for i in range(cells):
            x = (i + (0.25 if j % 2 == 0 else 0.75)) * p
            body += wrapped(W, H, x, y, r * 1.3, dot)
    return body


def pat_waves(W, H, cells, base, ink, shade):
    """Horizontal waves: bands between sine lines whose wave length divides W."""
    p = W / cells
    rows = int(round(H / p))
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)
    amp = p * 0.16
    thick = p * 0.2
    for j in range(-1, rows + 1):
        y0 = (j + 0.5) * H / rows
        top, bot = [], []
        n = cells * 16
        for s in range(n + 1):
            x = W * s / n
            yy = y0 + amp * math.sin(2 * math.pi * x / p)
            top.append((x, yy - thick / 2))
            bot.append((x, yy + thick / 2))
        d = pts_path(top + bot[::-1])
        body += '<path d="%s" fill="%s" opacity="0.25" transform="translate(0 %s)"/>' % (d, shade, f(thick * 0.22))
        body += '<path d="%s" fill="%s"/>' % (d, ink)
        hi = [(x, yy + thick * 0.12) for x, yy in top]
        body += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="%s" opacity="0.4"/>' % (
            pts_path(hi, close=False), f(thick * 0.14))
    return body


def pat_stars(W, H, cells, base, ink, shade):
    """Five-point stars on a staggered grid, small dots between them."""
    p = W / cells
    rows = int(round(H / p)) * 2
    ro = p * 0.26
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)

    def star(x, y):
        d = pts_path(star_pts(x, y, ro, ro * 0.45))
        return ('<path d="%s" fill="%s" opacity="0.3" transform="translate(%s %s)"/>' % (d, shade, f(ro * 0.1), f(ro * 0.14))
                + '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, ink, ink, f(ro * 0.12)))

    def twinkle(x, y):
        return '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>' % (f(x), f(y), f(p * 0.05), ink)

    for j in range(rows):
        y = (j + 0.5) * H / rows
        for i in range(cells):
            x = (i + (0.25 if j % 2 == 0 else 0.75)) * p
            body += wrapped(W, H, x, y, ro * 1.3, star)
            body += wrapped(W, H, x + p * 0.5, y, p * 0.1, twinkle)
    return body


def pat_checks(W, H, cells, base, ink, shade):
    """A checkerboard of two tones (an even count of squares each way), each square softly bevelled."""
    p = W / (cells * 2)
    rows = int(round(H / p))
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)
    for j in range(rows):
        for i in range(cells * 2):
            if (i + j) % 2 == 0:
                x, y = i * p, j * p
                body += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x), f(y), f(p), f(p), ink)
                body += '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#FFFFFF" stroke-width="%s" opacity="0.45"/>' % (
                    f(x + p * 0.1), f(y + p * 0.9), f(x + p * 0.1), f(y + p * 0.1), f(x + p * 0.9), f(y + p * 0.1), f(p * 0.05))
                body += '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.3"/>' % (
                    f(x + p * 0.1), f(y + p * 0.9), f(x + p * 0.9), f(y + p * 0.9), f(x + p * 0.9), f(y + p * 0.1), shade, f(p * 0.05))
    return body


def pat_zigzag(W, H, cells, base, ink, shade, weight=1.0):
    """Black band: fine gold double zigzags with small diamonds at the points, over a faint pinstripe."""
    p = W / cells
    rows = int(round(H / p)) * 2
    body = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, base)
    # faint diagonal pinstripe (period divides the tile)
    q = p / 4
    k = -H
    pin = ""
    while k <= W + H:
        pin += "M%s,%s L%s,%s " % (f(k + q), f(-q), f(k - H - q), f(H + q))
        k += q
    body += '<path d="%s" stroke="#FFFFFF" stroke-width="%s" opacity="0.035"/>' % (pin, f(q * 0.3))
    hgt = H / rows
    amp = hgt * 0.22
    for j in range(-1, rows + 1):
        y0 = (j + 0.5) * hgt
        pts = []
        for i in range(cells * 2 + 1):
            pts.append((i * p / 2, y0 + (amp if i % 2 else -amp)))
        d = pts_path(pts, close=False)
        for off, width, op in ((-hgt * 0.1, p * 0.022 * weight, 0.95), (hgt * 0.1, p * 0.022 * weight, 0.95)):
            body += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="miter" opacity="%s" transform="translate(0 %s)"/>' % (
                d, ink, f(width), f(op), f(off))
        if j % 2 == 0:
            for i in range(0, cells * 2 + 1, 2):
                x, y = i * p / 2, y0 + hgt * 0.5
                s = p * 0.05

                def dia(cx, cy, s=s):
                    return '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="0.9"/>' % (
                        f(cx), f(cy - s), f(cx + s * 0.7), f(cy), f(cx), f(cy + s), f(cx - s * 0.7), f(cy), ink)
                body += wrapped(W, H, x, y, s, dia)
    return body


PATTERNS = {
    "blue": pat_stripes,
    "green": pat_dots,
    "pink": pat_waves,
    "purple": pat_stars,
    "yellow": pat_checks,
    "black": pat_zigzag,
}


# --------------------------------------------------------------- theme tiles
def panel_frame(W, H, light, dark):
    """A soft bevel along all four edges: each face of the box reads as a panel,
    and because opposite edges are alike the tile still wraps cleanly."""
    e = W * 0.035
    body = '<rect x="%s" y="%s" width="%s" height="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.55"/>' % (
        f(e / 2), f(e / 2), f(W - e), f(H - e), dark, f(e))
    body += '<rect x="%s" y="%s" width="%s" height="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.5"/>' % (
        f(e * 1.35), f(e * 1.35), f(W - e * 2.7), f(H - e * 2.7), light, f(e * 0.35))
    return body


def make_theme_tiles():
    for band in BAND_ORDER:
        light, base, dark, accent, outl = BANDS[band]
        pattern = PATTERNS[band]
        # light from the top left: a faint sheen that is the same on every edge
        if band == "black":
            body = pattern(512, 512, 4, base, accent, "#000000")
            body += panel_frame(512, 512, accent, "#000000")
            svg("theme_box_" + band, 512, 512, body)
            # the caps: bolder gold on a warmer black, so the lid stands out from the body
            body = pattern(256, 256, 2, "#2E2622", accent, "#000000", weight=1.8)
            body += panel_frame(256, 256, accent, "#000000")
            svg("theme_cap_" + band, 256, 256, body)
            body = pattern(512, 256, 8, base, accent, "#000000")
            svg("theme_ball_" + band, 512, 256, body)
            continue
        body = pattern(512, 512, 4, base, accent if band != "purple" else "#FFE58A", dark)
        body += panel_frame(512, 512, light, dark)
        svg("theme_box_" + band, 512, 512, body)
        # the caps swap ground and pattern, so they stand out from the body
        body = pattern(256, 256, 4, dark, light, outl)
        body += panel_frame(256, 256, light, outl)
        svg("theme_cap_" + band, 256, 256, body)
        # the ball's tile is twice as wide as high: it wraps a sphere's longitude once
        body = pattern(512, 256, 8, base, accent, dark)
        svg("theme_ball_" + band, 512, 256, body)


# --------------------------------------------------------------- backgrounds
# One square picture per band, stretched over the whole screen behind the
# level: a soft gradient, large blurred circles and the band's own motif,
# big and faint, so nothing sharp suffers from the stretch to a portrait or a
# landscape screen and the band still tells itself apart in grey.
BG = {
    # top, middle, bottom of the gradient, glow colour, motif colour
    "blue": ("#E6F5FF", "#A9D8FA", "#5FA9EA", "#FFFFFF", "#FFFFFF"),
    "green": ("#F0FBE4", "#BDEBA2", "#6CC46A", "#FFFFF0", "#FFFFFF"),
    "pink": ("#FFF1F7", "#FFC3DD", "#F582B5", "#FFFFFF", "#FFFFFF"),
    "purple": ("#EFE6FF", "#C3A7F2", "#7E52C9", "#FFF6D6", "#FFF1B8"),
    "yellow": ("#FFFCE8", "#FFE999", "#F6C43A", "#FFFFFF", "#FFFFFF"),
    "black": ("#3A3846", "#22212B", "#0E0E13", "#D9B75E", "#D9B75E"),
}


def bg_motif(band, S, colour):
    out = ""
    if band == "blue":  # broad soft rays from the top left
        for k in range(7):
            a = math.radians(8 + k * 12)
            x2, y2 = S * 1.6 * math.cos(a), S * 1.6 * math.sin(a)
            a2 = math.radians(8 + k * 12 + 5)
            x3, y3 = S * 1.6 * math.cos(a2), S * 1.6 * math.sin(a2)
            out += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="0.11"/>' % (
                f(-S * 0.1), f(-S * 0.1), f(x2), f(y2), f(x3), f(y3), colour)
    elif band == "green":  # bubbles rising
        for x, y, r in ((0.12, 0.8, 0.07), (0.3, 0.55, 0.045), (0.82, 0.7, 0.09), (0.66, 0.3, 0.05),
                        (0.2, 0.18, 0.06), (0.9, 0.15, 0.035), (0.5, 0.85, 0.04), (0.45, 0.12, 0.03)):
            out += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.3"/>' % (
                f(x * S), f(y * S), f(r * S), colour, f(S * 0.008))
            out += '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.45"/>' % (
                f((x - r * 0.6) * S), f((y - r * 0.1) * S), f(r * 0.65 * S), f(r * 0.65 * S), f((x - r * 0.1) * S), f((y - r * 0.6) * S),
                colour, f(S * 0.01))
    elif band == "pink":  # broad waves
        for j, y0 in enumerate((0.3, 0.55, 0.8)):
            pts = [(S * s / 64, S * (y0 + 0.05 * math.sin(2 * math.pi * s / 32 + j))) for s in range(65)]
            out += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.2"/>' % (
                pts_path(pts, close=False), colour, f(S * 0.04))
    elif band == "purple":  # big soft stars
        for x, y, r in ((0.15, 0.2, 0.07), (0.8, 0.15, 0.05), (0.7, 0.62, 0.09), (0.25, 0.72, 0.05),
                        (0.5, 0.4, 0.035), (0.92, 0.88, 0.04), (0.08, 0.48, 0.03)):
            out += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" opacity="0.28"/>' % (
                pts_path(star_pts(x * S, y * S, r * S, r * S * 0.45)), colour, colour, f(r * S * 0.2))
    elif band == "yellow":  # tilted soft squares
        for x, y, r, a in ((0.18, 0.22, 0.08, 12), (0.78, 0.18, 0.06, -10), (0.7, 0.7, 0.1, 20),
                           (0.22, 0.75, 0.06, -18), (0.48, 0.45, 0.04, 8)):
            out += rrect((x - r) * S, (y - r) * S, 2 * r * S, 2 * r * S, r * S * 0.25,
                         'fill="%s" opacity="0.3" transform="rotate(%d %s %s)"' % (colour, a, f(x * S), f(y * S)))
    elif band == "black":  # thin gold zigzags and gold dust
        for y0 in (0.18, 0.82):
            pts = [(S * i / 12, S * (y0 + (0.025 if i % 2 else -0.025))) for i in range(13)]
            for off in (-0.012, 0.012):
                out += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.5" transform="translate(0 %s)"/>' % (
                    pts_path(pts, close=False), colour, f(S * 0.0035), f(off * S))
        for k in range(40):
            x = (k * 0.6180339) % 1.0
            y = (k * 0.4142135 + 0.07) % 1.0
            out += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
                f(x * S), f(y * S), f(S * (0.002 + 0.002 * (k % 3))), colour, f(0.25 + 0.15 * (k % 4)))
    return out


def make_backgrounds():
    S = 1024
    for band in BAND_ORDER:
        top, mid, bot, glow, motif = BG[band]
        defs = lin("g", 0, 0, 0, 1, [(0, top), (0.5, mid), (1, bot)])
        defs += rad("gl", 0.3, 0.25, 0.6, [(0, glow, 0.55 if band != "black" else 0.22), (1, glow, 0)])
        defs += blur("soft", S * 0.02, 0.3)
        body = '<rect width="%d" height="%d" fill="url(#g)"/>' % (S, S)
        body += '<rect width="%d" height="%d" fill="url(#gl)"/>' % (S, S)
        circles = ""
        for x, y, r, op in ((0.1, 0.35, 0.16, 0.16), (0.86, 0.3, 0.2, 0.12), (0.6, 0.9, 0.22, 0.12),
                            (0.3, 0.95, 0.12, 0.1), (0.55, 0.1, 0.1, 0.14), (0.95, 0.7, 0.12, 0.1)):
            circles += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
                f(x * S), f(y * S), f(r * S), glow, f(op if band != "black" else op * 0.6))
        body += '<g filter="url(#soft)">%s</g>' % circles
        body += bg_motif(band, S, motif)
        # a soft darkening towards the bottom corners keeps the eye on the level
        defs += rad("vig", 0.5, 0.4, 0.75, [(0.6, "#000000", 0), (1, "#000000", 0.16 if band != "black" else 0.35)])
        body += '<rect width="%d" height="%d" fill="url(#vig)"/>' % (S, S)
        svg("theme_bg_" + band, S, S, body, defs)


# --------------------------------------------------------------- menu buttons
# Round buttons in colour (not tinted at runtime), 256 px, in the look of the
# pin game's button_round: face gradient, a bevel below, outline, a soft drop
# shadow and a shine at the top left.  The icon sits on the face's centre.
BUTTON_COLOURS = {
    # face top, face bottom, bevel, outline
    "green": ("#9BEA78", "#3FB44A", "#25883A", "#17592A"),
    "blue": ("#8DD3FF", "#3D9BE8", "#2670B8", "#1D4F85"),
    "purple": ("#CDAEFF", "#8D5FDB", "#6240A8", "#3E2770"),
    "red": ("#FF9C8A", "#EE4A3B", "#B8302A", "#7A1B18"),
    "orange": ("#FFD07A", "#FF9A2E", "#D0701A", "#8A4410"),
    "grey": ("#D9DEE4", "#A3ACB7", "#7E8792", "#545B64"),
}
BUTTON_CENTRE = (128, 120)  # the face's centre; its radius is 104


def icon_play():
    return '<path d="M-26,-44 L46,0 L-26,44 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="22" stroke-linejoin="round"/>'


def speaker():
    return '<path d="M-58,-18 L-34,-18 L-6,-44 L-6,44 L-34,18 L-58,18 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round"/>'


def icon_sound_on():
    b = speaker()
    b += '<path d="M14,-22 Q26,0 14,22" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>'
    b += '<path d="M32,-40 Q54,0 32,40" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>'
    return '<g transform="translate(6 0)">%s</g>' % b


def icon_sound_off():
    b = speaker()
    b += '<path d="M16,-20 L52,20 M52,-20 L16,20" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>'
    return '<g transform="translate(4 0)">%s</g>' % b


def icon_more():
    return "".join('<circle cx="%d" cy="0" r="15" fill="#FFFFFF"/>' % x for x in (-40, 0, 40))


def icon_exit():
    b = '<path d="M-28,-34 A46,46 0 1 0 28,-34" fill="none" stroke="#FFFFFF" stroke-width="15" stroke-linecap="round"/>'
    b += '<path d="M0,-52 L0,-6" stroke="#FFFFFF" stroke-width="15" stroke-linecap="round"/>'
    return '<g transform="translate(0 6)">%s</g>' % b


def icon_home():
    b = '<path d="M-50,-2 L0,-48 L50,-2" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
    b += '<path d="M-34,-10 L-34,44 L-10,44 L-10,16 L10,16 L10,44 L34,44 L34,-10 L0,-40 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
    b += rrect(22, -48, 12, 24, 2, 'fill="#FFFFFF"')
    return b


def icon_levels():
    b = ""
    for j in (-1, 0, 1):
        for i in (-1, 0, 1):
            b += rrect(i * 34 - 13, j * 34 - 13, 26, 26, 7, 'fill="#FFFFFF"')
    return b


def round_button(name, colour, icon_body):
    top, bottom, bevel, outl = BUTTON_COLOURS[colour]
    cx, cy = BUTTON_CENTRE
    defs = lin("face", 0, 0, 0, 1, [(0, top), (1, bottom)])
    defs += blur("sh", 6, 0.2)
    defs += blur("ish", 3, 0.3)
    body = '<circle cx="%d" cy="%d" r="112" fill="#000000" opacity="0.28" filter="url(#sh)"/>' % (cx, cy + 12)
    body += '<circle cx="%d" cy="%d" r="112" fill="%s"/>' % (cx, cy + 6, outl)
    body += '<circle cx="%d" cy="%d" r="106" fill="%s"/>' % (cx, cy + 6, bevel)
    body += '<circle cx="%d" cy="%d" r="104" fill="url(#face)"/>' % (cx, cy - 2)
    body += '<circle cx="%d" cy="%d" r="92" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.35"/>' % (cx, cy - 2)
    body += '<path d="M%d,%d A82,82 0 0 1 %d,%d" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.6"/>' % (
        cx - 74, cy - 34, cx + 4, cy - 88)
    icon = '<g transform="translate(%d %d)">%s</g>' % (cx, cy - 2, icon_body)
    shadow = '<g transform="translate(0 5)" opacity="0.3" filter="url(#ish)">%s</g>' % icon.replace("#FFFFFF", outl)
    svg(name, 256, 256, body + shadow + icon, defs)


def make_menu_buttons():
    round_button("button_play", "green", icon_play())
    round_button("button_sound_on", "blue", icon_sound_on())
    round_button("button_sound_off", "grey", icon_sound_off())
    round_button("button_more", "purple", icon_more())
    round_button("button_exit", "red", icon_exit())
    round_button("button_home", "orange", icon_home())
    round_button("button_levels", "blue", icon_levels())
    arrow = '<path d="M-22,-42 L26,0 L-22,42" fill="none" stroke="#FFFFFF" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>'
    round_button("button_next", "green", '<g transform="translate(-4 0)">%s</g>' % arrow)
    round_button("button_prev", "green", '<g transform="translate(4 0) scale(-1 1)">%s</g>' % arrow)


def make_level_buttons():
    # Orange like the mode's cardboard box, so that the list does not look
    # like the pin game's; the game writes the number on the face.
    defs = blur("lsh", 5, 0.2)
    defs += lin("lo", 0, 0, 0, 1, [(0, "#FFD98A"), (1, "#FF9E35")])
    defs += lin("lg", 0, 0, 0, 1, [(0, "#D5DAE0"), (1, "#AEB5BE")])
    for name, face, bevel, outl in (("level_button", "url(#lo)", "#D0701A", "#8A4410"),
                                    ("level_button_locked", "url(#lg)", "#8D949D", "#6A717A")):
        body = rrect(16, 22, 168, 166, 38, 'fill="#000000" opacity="0.25" filter="url(#lsh)"')
        body += rrect(14, 18, 172, 168, 40, 'fill="%s"' % outl)
        body += rrect(20, 24, 160, 156, 34, 'fill="%s"' % bevel)
        body += rrect(20, 20, 160, 146, 34, 'fill="%s"' % face)
        # a strip of tape across the top, as on a closed box
        body += rrect(84, 20, 32, 30, 4, 'fill="#FFFFFF" opacity="0.28"')
        body += '<path d="M44,38 L74,38" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.6"/>'
        body += '<circle cx="142" cy="38" r="5" fill="#FFFFFF" opacity="0.6"/>'
        if name.endswith("locked"):
            body += lock_shape(100, 100, 0.95, "#7C838C")
            body += lock_shape(100, 96, 0.95, "#F4F6F8")
        svg(name, 200, 200, body, defs)


# --------------------------------------------------------------- banner
def make_banner():
    """The completion banner: a cream card under a gold ribbon with three stars."""
    W, H = 1000, 620
    defs = blur("bsh", 10, 0.2)
    defs += lin("card", 0, 0, 0, 1, [(0, "#FFFDF7"), (1, "#FFF3DE")])
    defs += lin("rib", 0, 0, 0, 1, [(0, "#FFD54A"), (0.55, "#FFB01F"), (1, "#F08A0B")])
    defs += lin("ribend", 0, 0, 0, 1, [(0, "#E08A12"), (1, "#B8690A")])
    defs += lin("gold", 0, 0, 0, 1, [(0, "#FFE680"), (0.5, "#FFC21F"), (1, "#F59E0B")])
    body = rrect(60, 118, 880, 470, 56, 'fill="%s" opacity="0.28" filter="url(#bsh)"' % CARD_SHADOW)
    body += rrect(60, 104, 880, 470, 56, 'fill="#F0DDBB"')
    body += rrect(70, 112, 860, 450, 48, 'fill="url(#card)"')
    body += rrect(70, 112, 860, 450, 48, 'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.9"')
    # ribbon: folded ends behind, the band in front
    for sx in (1, -1):
        x0 = 500 + sx * 400
        end = pts_path([(x0 - sx * 60, 70), (x0 + sx * 70, 70), (x0 + sx * 36, 120), (x0 + sx * 70, 170), (x0 - sx * 60, 170)])
        body += '<path d="%s" fill="url(#ribend)" stroke="#8A4A06" stroke-width="6" stroke-linejoin="round"/>' % end
    band = "M120,40 Q500,4 880,40 L880,142 Q500,106 120,142 Z"
    body += '<path d="%s" fill="#000000" opacity="0.18" transform="translate(0 8)" filter="url(#bsh)"/>' % band
    body += '<path d="%s" fill="url(#rib)" stroke="#B8690A" stroke-width="7" stroke-linejoin="round"/>' % band
    body += '<path d="M150,58 Q500,26 850,58" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.55"/>'
    for x, r, y in ((380, 36, 92), (500, 50, 84), (620, 36, 92)):
        d = pts_path(star_pts(x, y, r, r * 0.48))
        body += '<path d="%s" fill="#B8690A" stroke="#B8690A" stroke-width="%s" stroke-linejoin="round"/>' % (d, f(r * 0.28))
        body += '<path d="%s" fill="url(#gold)" stroke="#FFF3B0" stroke-width="%s" stroke-linejoin="round"/>' % (d, f(r * 0.06))
    # little sparkles on the card's corners
    for x, y, s in ((120, 520, 16), (880, 520, 16), (110, 200, 11), (890, 200, 11)):
        body += '<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="#FFC21F" opacity="0.8"/>' % (
            f(x), f(y - s), f(x + s * 0.15), f(y - s * 0.15), f(x + s), f(y), f(x + s * 0.15), f(y + s * 0.15), f(x), f(y + s),
            f(x - s * 0.15), f(y + s * 0.15), f(x - s), f(y), f(x - s * 0.15), f(y - s * 0.15), f(x), f(y - s))
    # a soft groove that frames the quote
    body += rrect(130, 190, 740, 250, 30, 'fill="#F6E7CC" opacity="0.55"')
    svg("banner", W, H, body, defs)


# --------------------------------------------------------------- logo
def logo_strokes():
    """Skeleton strokes of "Box Toss" (baseline y = 0, cap height 190, x-height 130).

    The "o" of Box is left out (it is a ball), and so is the "o" of Toss (an open box);
    their centres are returned with the strokes."""
    T, X, B = -190, -130, 0
    paths = []
    x = 0
    gap = 62
    # B
    paths.append("M%s,%s L%s,%s L%s,%s A44,45 0 0 1 %s,%s L%s,%s" % (
        f(x), f(B), f(x), f(T), f(x + 38), f(T), f(x + 38), f(T + 90), f(x), f(T + 90)))
    paths.append("M%s,%s L%s,%s A48,50 0 0 1 %s,%s L%s,%s" % (
        f(x), f(T + 90), f(x + 44), f(T + 90), f(x + 44), f(B), f(x), f(B)))
    x += 92 + gap
    ball = (x + 56, -62)
    x += 112 + gap
    # x
    paths.append("M%s,%s L%s,%s M%s,%s L%s,%s" % (f(x), f(X), f(x + 100), f(B), f(x + 100), f(X), f(x), f(B)))
    x += 100 + gap + 46
    # T
    paths.append("M%s,%s L%s,%s M%s,%s L%s,%s" % (f(x - 10), f(T), f(x + 130), f(T), f(x + 60), f(T), f(x + 60), f(B)))
    x += 130 + gap
    box = (x + 58, -62)
    x += 116 + gap
    # s, s
    for _ in range(2):
        cx = x + 36
        rt, rb = 32, 33
        yt, yb = X + rt, B - rb
        a = math.radians(-30)
        sx, sy = cx + rt * math.cos(a), yt + rt * math.sin(a)
        a2 = math.radians(150)
        ex, ey = cx + rb * math.cos(a2), yb + rb * math.sin(a2)
        paths.append("M%s,%s A%d,%d 0 1 0 %s,%s A%d,%d 0 1 1 %s,%s" % (
            f(sx), f(sy), rt, rt, f(cx), f(yt + rt), rb, rb, f(ex), f(ey)))
        x += 72 + gap
    return paths, ball, box, x - gap


def open_box(cx, cy, s, body_fill, dark, outl, flap_fill):
    """A small open cardboard-like box with a face, its opening at the top (used by the logo and the help picture)."""
    g = '<g transform="translate(%s %s) scale(%s)">' % (f(cx), f(cy), f(s))
    # back flaps
    g += '<path d="M-50,-44 L-74,-78 L-26,-70 L-14,-44 Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (dark, outl)
    g += '<path d="M50,-44 L74,-78 L26,-70 L14,-44 Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (dark, outl)
    g += '<path d="M-56,-44 L56,-44 L50,-34 L-50,-34 Z" fill="#3A2A40" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % outl
    g += '<path d="M-56,-44 L56,-44 L48,60 Q48,66 42,66 L-42,66 Q-48,66 -48,60 Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (body_fill, outl)
    g += '<path d="M-44,-34 L-40,54" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>'
    # front flaps, folded out
    g += '<path d="M-56,-44 L-88,-28 L-80,-14 L-52,-26 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (flap_fill, outl)
    g += '<path d="M56,-44 L88,-28 L80,-14 L52,-26 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (flap_fill, outl)
    # face
    g += '<circle cx="-16" cy="6" r="7" fill="%s"/><circle cx="16" cy="6" r="7" fill="%s"/>' % (outl, outl)
    g += '<circle cx="-18" cy="4" r="2.4" fill="#FFFFFF"/><circle cx="14" cy="4" r="2.4" fill="#FFFFFF"/>'
    g += '<path d="M-14,26 Q0,38 14,26" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % outl
    g += '<circle cx="-30" cy="22" r="7" fill="#FF7EA8" opacity="0.55"/><circle cx="30" cy="22" r="7" fill="#FF7EA8" opacity="0.55"/>'
    return g + "</g>"


def glossy_ball(cx, cy, r, grad_id, outl):
    b = '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" stroke="%s" stroke-width="%s"/>' % (
        f(cx), f(cy), f(r), grad_id, outl, f(r * 0.12))
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.85" transform="rotate(-35 %s %s)"/>' % (
        f(cx - r * 0.35), f(cy - r * 0.4), f(r * 0.3), f(r * 0.17), f(cx - r * 0.35), f(cy - r * 0.4))
    return b


def ball_grad(id_):
    return rad(id_, 0.38, 0.34, 0.7, [(0, "#C4E6FF"), (0.4, "#4DA6F2"), (0.85, "#1F66BA"), (1, "#174A87")],
               fx=0.32, fy=0.28)


def make_logo():
    W, H = 1000, 450
    paths, ball, box, total = logo_strokes()
    SW = 46
    s = min(1.0, (W - 120 - SW) / total)
    tx = (W - total * s) / 2
    ty = 362
    defs = lin("lf", 0, -215, 0, 25, [(0, "#FFE680"), (0.45, "#FFC21F"), (1, "#FF8A1F")], units="userSpaceOnUse")
    defs += blur("lgsh", 6, 0.2)
    defs += ball_grad("lball")
    defs += lin("lbox", 0, 0, 0, 1, [(0, "#FFD98A"), (1, "#FF9E35")])

    def layer(width, color):
        return "".join('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                       % (d, color, f(width)) for d in paths)

    bx, by = ball
    R = 62
    kx, ky = box
    inner = '<g transform="translate(0 14)" opacity="0.3" filter="url(#lgsh)">%s<circle cx="%s" cy="%s" r="%s" fill="#5A3418"/>' % (
        layer(SW + 44, "#5A3418"), f(bx), f(by), f(R + 20))
    inner += '<rect x="%s" y="%s" width="140" height="140" rx="30" fill="#5A3418"/></g>' % (f(kx - 70), f(ky - 66))
    inner += layer(SW + 44, "#FFFFFF") + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(bx), f(by), f(R + 20))
    inner += '<rect x="%s" y="%s" width="150" height="146" rx="34" fill="#FFFFFF"/>' % (f(kx - 75), f(ky - 64))
    inner += layer(SW + 24, "#5A3418")
    inner += '<g transform="translate(0 6)">%s</g>' % layer(SW, "#D96A12")
    inner += layer(SW, "url(#lf)")
    inner += '<g transform="translate(-5 -7)" opacity="0.55">%s</g>' % layer(10, "#FFFFFF")
    inner += glossy_ball(bx, by, R, "lball", "#174A87")
    # the "o" of Toss is the box the ball is thrown into
    inner += open_box(kx, ky + 4, 1.1, "url(#lbox)", "#D0701A", "#5A3418", "#FFC46A")
    # the dotted throw from the ball over the x and the T into the box
    arc = ""
    p0, p2 = (bx + 30, by - 84), (kx, ky - 84)
    p1 = ((p0[0] + p2[0]) / 2 - 40, -520)
    for k in range(9):
        t = (k + 0.5) / 9
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        arc += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" stroke="#5A3418" stroke-width="5"/>' % (f(x), f(y), f(13 - k * 0.6))
    g = '<g transform="translate(%s %s) rotate(-3 %s 0) scale(%s)">%s%s</g>' % (
        f(tx), f(ty), f(total * s / 2), f(s), inner, arc)
    svg("logo", W, H, g, defs)


# --------------------------------------------------------------- faces
# Drawn on the front of the box: only the features, on a transparent ground,
# so the band's texture shows round them.  256 x 256, the face centred.
def eye(cx, cy, look=(3, -4)):
    b = '<ellipse cx="%s" cy="%s" rx="26" ry="32" fill="#FFFFFF" stroke="%s" stroke-width="7"/>' % (f(cx), f(cy), OUTLINE)
    b += '<circle cx="%s" cy="%s" r="15" fill="%s"/>' % (f(cx + look[0]), f(cy + look[1] + 4), OUTLINE)
    b += '<circle cx="%s" cy="%s" r="5.5" fill="#FFFFFF"/>' % (f(cx + look[0] - 5), f(cy + look[1] - 2))
    return b


def cheeks(op=0.5):
    return ('<ellipse cx="52" cy="150" rx="20" ry="12" fill="#FF6F9A" opacity="%s"/>'
            '<ellipse cx="204" cy="150" rx="20" ry="12" fill="#FF6F9A" opacity="%s"/>' % (f(op), f(op)))


def make_faces():
    defs = blur("fsh", 3, 0.3)

    def with_shadow(b):
        # a faint light rim below the features lifts them off dark bands too
        return '<g transform="translate(0 3)" opacity="0.5" filter="url(#fsh)">%s</g>%s' % (
            b.replace(OUTLINE, "#FFFFFF"), b)

    b = eye(86, 104) + eye(170, 104)
    b += '<path d="M104,166 Q128,182 152,166" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % OUTLINE
    svg("face_idle", 256, 256, cheeks(0.35) + with_shadow(b), defs)

    b = ""
    for cx in (86, 170):  # closed, happy eyes
        b += '<path d="M%s,112 Q%s,78 %s,112" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>' % (
            f(cx - 26), f(cx), f(cx + 26), OUTLINE)
    b += '<path d="M84,146 Q128,150 172,146 Q168,206 128,208 Q88,206 84,146 Z" fill="#7A1E2E" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % OUTLINE
    b += '<path d="M104,190 Q128,174 152,190 Q140,204 128,204 Q116,204 104,190 Z" fill="#FF7A8E"/>'
    b += '<path d="M92,150 Q128,156 164,150 L160,160 Q128,164 96,160 Z" fill="#FFFFFF"/>'
    svg("face_smile", 256, 256, cheeks(0.6) + with_shadow(b), defs)

    b = ""
    for cx, sgn in ((86, 1), (170, -1)):  # squeezed eyes under sad brows
        b += '<path d="M%s,104 L%s,112 L%s,120" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>' % (
            f(cx - 20 * sgn), f(cx + 14 * sgn), f(cx - 20 * sgn), OUTLINE)
        b += '<path d="M%s,82 Q%s,76 %s,60" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (
            f(cx - 24 * sgn), f(cx + 4 * sgn), f(cx + 20 * sgn), OUTLINE)
    b += '<path d="M96,186 Q128,150 160,186 Q128,176 96,186 Z" fill="#7A1E2E" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % OUTLINE
    tears = ""
    for cx in (76, 180):
        tears += '<path d="M%s,122 Q%s,150 %s,176 Q%s,196 %s,176 Q%s,150 %s,122 Z" fill="#7CCBFA" stroke="#2E7FC4" stroke-width="4" opacity="0.95"/>' % (
            f(cx), f(cx - 8), f(cx - 12), f(cx), f(cx + 12), f(cx + 8), f(cx))
        tears += '<ellipse cx="%s" cy="168" rx="3.5" ry="7" fill="#FFFFFF" opacity="0.8"/>' % f(cx - 4)
    svg("face_crying", 256, 256, with_shadow(b) + tears, defs)


# --------------------------------------------------------------- gadgets
def make_fan_blades():
    """Three broad curved blades round a hub, for a fan that turns about its centre."""
    defs = lin("bl", 0, 0, 1, 1, [(0, "#F6F9FC"), (0.5, "#BFD0E0"), (1, "#8296AA")])
    defs += rad("hub", 0.4, 0.35, 0.7, [(0, "#F4F6F8"), (0.6, "#AEB8C4"), (1, "#6C7784")])
    defs += blur("fsh", 4, 0.3)
    blade = "M128,128 C150,104 196,52 226,70 C246,84 214,132 150,146 Z"
    body = ""
    for k in range(3):
        body += '<path d="%s" fill="#000000" opacity="0.2" filter="url(#fsh)" transform="translate(4 6) rotate(%d 128 128)"/>' % (blade, k * 120)
    for k in range(3):
        body += '<g transform="rotate(%d 128 128)">' % (k * 120)
        body += '<path d="%s" fill="url(#bl)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (blade, art.STEEL_O)
        body += '<path d="M160,108 C184,86 206,72 218,78" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
        body += "</g>"
    body += '<circle cx="128" cy="128" r="30" fill="url(#hub)" stroke="%s" stroke-width="6"/>' % art.STEEL_O
    body += '<circle cx="128" cy="128" r="9" fill="%s"/>' % art.STEEL_O
    body += '<path d="M108,116 A22,22 0 0 1 122,104" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
    svg("fan_blades", 256, 256, body, defs)


def make_push_button():
    """Seen from the side, as the level camera sees it: a red dome in a collar
    (push_button, the part that sinks) over a steel housing (push_button_base)."""
    defs = rad("dome", 0.35, 0.25, 0.85, [(0, "#FFB3A3"), (0.35, "#F0503C"), (1, "#A81F1A")])
    defs += lin("collar", 0, 0, 0, 1, [(0, art.STEEL_L), (0.5, art.STEEL), (1, art.STEEL_D)])
    body = '<path d="M38,104 Q38,18 128,14 Q218,18 218,104 Z" fill="url(#dome)" stroke="#6E1210" stroke-width="7" stroke-linejoin="round"/>'
    body += '<path d="M70,62 Q90,34 126,28" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.7"/>'
    body += rrect(22, 96, 212, 26, 10, 'fill="url(#collar)" stroke="%s" stroke-width="6"' % art.STEEL_O)
    body += '<path d="M36,104 L220,104" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
    svg("push_button", 256, 128, body, defs)

    defs = lin("hs", 0, 0, 0, 1, [(0, art.STEEL_L), (0.35, art.STEEL), (1, art.STEEL_D)])
    body = '<path d="M16,122 L30,20 L226,20 L240,122 Z" fill="url(#hs)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % art.STEEL_O
    body += rrect(40, 8, 176, 22, 8, 'fill="#3A414B" stroke="%s" stroke-width="6"' % art.STEEL_O)
    body += '<path d="M36,40 L220,40" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
    # hazard stripes along the foot
    stripes = ""
    for k in range(-1, 12):
        x = 20 + k * 22
        stripes += '<path d="M%s,112 L%s,112 L%s,82 L%s,82 Z" fill="#2A2A2A"/>' % (f(x), f(x + 11), f(x + 22), f(x + 11))
    body += '<clipPath id="foot"><rect x="24" y="82" width="208" height="30"/></clipPath>'
    body += rrect(24, 82, 208, 30, 4, 'fill="#FFC21F"')
    body += '<g clip-path="url(#foot)">%s</g>' % stripes
    body += rrect(24, 82, 208, 30, 4, 'fill="none" stroke="%s" stroke-width="4"' % art.STEEL_O)
    for x in (48, 208):
        body += '<circle cx="%d" cy="58" r="8" fill="%s" stroke="%s" stroke-width="3"/>' % (x, art.STEEL_L, art.STEEL_O)
        body += '<path d="M%d,58 L%d,58" stroke="%s" stroke-width="3"/>' % (x - 5, x + 5, art.STEEL_O)
    svg("push_button_base", 256, 128, body, defs)


def make_throw_area():
    """The field the player drags on: a faint glass panel with a dashed rim and
    a pull-back hint (a ring and three chevrons pointing down and to the left)."""
    S = 512
    defs = lin("ta", 0, 0, 0, 1, [(0, "#FFFFFF", 0.26), (1, "#FFFFFF", 0.12)])
    body = rrect(10, 10, S - 20, S - 20, 48, 'fill="url(#ta)"')
    body += rrect(14, 14, S - 28, S - 28, 44, 'fill="none" stroke="#FFFFFF" stroke-width="8" stroke-dasharray="30 20" stroke-linecap="round" opacity="0.85"')
    body += '<circle cx="300" cy="212" r="46" fill="none" stroke="#FFFFFF" stroke-width="10" opacity="0.5"/>'
    body += '<circle cx="300" cy="212" r="16" fill="#FFFFFF" opacity="0.5"/>'
    for k in range(3):  # chevrons with their corner towards the pull, down and to the left
        x, y = 232 - k * 44, 280 + k * 44
        body += '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" stroke-linejoin="round" opacity="%s"/>' % (
            f(x), f(y - 30), f(x), f(y), f(x + 30), f(y), f(0.55 - k * 0.13))
    svg("throw_area", S, S, body, defs)


def make_shadow_patch():
    defs = rad("sp", 0.5, 0.5, 0.5, [(0, "#000000", 0.5), (0.55, "#000000", 0.32), (1, "#000000", 0)])
    svg("shadow_patch", 128, 128, '<ellipse cx="64" cy="64" rx="64" ry="64" fill="url(#sp)"/>', defs)


def make_wall():
    """Pale stone blocks in a running bond, lit from the top left; wraps both ways."""
    S = 256
    rows, cols = 4, 2
    bh, bw = S / rows, S / cols
    body = '<rect width="%d" height="%d" fill="#8E857A"/>' % (S, S)
    tones = ("#D8D1C6", "#CFC7BB", "#D3CCC0", "#C9C1B4")
    for j in range(rows):
        for i in range(cols + 1):
            x = i * bw + (bw / 2 if j % 2 else 0)
            y = j * bh
            tone = tones[(i + 2 * j) % len(tones)]

            def block(cx, cy, tone=tone):
                m = 4
                b = rrect(cx + m, cy + m, bw - 2 * m, bh - 2 * m, 8, 'fill="%s"' % tone)
                b += '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.55"/>' % (
                    f(cx + m + 6), f(cy + bh - m - 8), f(cx + m + 6), f(cy + m + 5), f(cx + bw - m - 8), f(cy + m + 5))
                b += '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#7C7366" stroke-width="4" stroke-linecap="round" opacity="0.45"/>' % (
                    f(cx + m + 8), f(cy + bh - m - 4), f(cx + bw - m - 4), f(cy + bh - m - 4), f(cx + bw - m - 4), f(cy + m + 8))
                return b
            body += wrapped(S, S, x, y, 0, block) if x + bw <= S + 0.1 else block(x - S, y) + block(x, y)
    svg("wall", S, S, body)


def make_portals():
    """The magic portal's two ends: the entry ("Absorver") a violet swirl that
    winds inwards, the exit ("Reflector") a golden ring whose rays burst out."""
    S = 256
    c = S / 2
    defs = rad("pin", 0.5, 0.5, 0.5, [(0, "#12052A"), (0.45, "#3B1580"), (0.8, "#7C4DFF", 0.9), (1, "#7C4DFF", 0)])
    defs += blur("pglow", 6, 0.3)
    body = '<circle cx="%s" cy="%s" r="%s" fill="#B38CFF" opacity="0.5" filter="url(#pglow)"/>' % (f(c), f(c), f(c - 10))
    body += '<circle cx="%s" cy="%s" r="%s" fill="url(#pin)"/>' % (f(c), f(c), f(c - 14))
    for k in range(5):  # spiral arms, thinner as they wind in
        pts = []
        for s in range(41):
            t = s / 40
            a = math.radians(k * 72 + t * 300)
            r = (c - 22) * (1 - 0.85 * t)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        col = "#7FE8FF" if k % 2 == 0 else "#E1CCFF"
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.85"/>' % (
            pts_path(pts, close=False), col, f(9 - k * 0.8))
    body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#D9C6FF" stroke-width="8"/>' % (f(c), f(c), f(c - 20))
    body += '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>' % (
        f(c - 78), f(c - 52), f(c - 20), f(c - 20), f(c - 24), f(c - 100))
    body += '<circle cx="%s" cy="%s" r="10" fill="#FFFFFF" opacity="0.9"/>' % (f(c), f(c))
    svg("portal_in", S, S, body, defs)

    defs = rad("pout", 0.5, 0.5, 0.5, [(0, "#FFFFFF"), (0.3, "#FFF1A8"), (0.7, "#FFB21F", 0.9), (1, "#FF8A1F", 0)])
    defs += blur("pglow", 6, 0.3)
    body = '<circle cx="%s" cy="%s" r="%s" fill="#FFD36B" opacity="0.55" filter="url(#pglow)"/>' % (f(c), f(c), f(c - 10))
    for k in range(12):  # rays
        a = math.radians(k * 30 + 15)
        a1, a2 = a - math.radians(6), a + math.radians(6)
        r0, r1 = c * 0.5, c - 14 if k % 2 == 0 else c - 34
        body += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#FFE680" opacity="0.85"/>' % (
            f(c + r0 * math.cos(a1)), f(c + r0 * math.sin(a1)), f(c + r1 * math.cos(a)), f(c + r1 * math.sin(a)),
            f(c + r0 * math.cos(a2)), f(c + r0 * math.sin(a2)))
    body += '<circle cx="%s" cy="%s" r="%s" fill="url(#pout)"/>' % (f(c), f(c), f(c * 0.62))
    body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#F59E0B" stroke-width="10"/>' % (f(c), f(c), f(c * 0.5))
    body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#FFF6D0" stroke-width="4"/>' % (f(c), f(c), f(c * 0.5 - 6))
    body += '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.9"/>' % (
        f(c - 52), f(c - 30), f(c * 0.5), f(c * 0.5), f(c - 20), f(c - 58))
    svg("portal_out", S, S, body, defs)


def make_particles():
    """White, tinted at runtime: a four-point star with a glow, and a soft cloud."""
    defs = rad("sg", 0.5, 0.5, 0.5, [(0, "#FFFFFF", 0.9), (0.35, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
    d = "M32,2 Q35.2,28.8 62,32 Q35.2,35.2 32,62 Q28.8,35.2 2,32 Q28.8,28.8 32,2 Z"
    body = '<circle cx="32" cy="32" r="32" fill="url(#sg)"/>'
    body += '<path d="%s" fill="#FFFFFF"/>' % d
    body += '<path d="%s" fill="#FFFFFF" transform="translate(32 32) rotate(45) scale(0.55) translate(-32 -32)" opacity="0.75"/>' % d
    svg("spark", 64, 64, body, defs)
    defs = rad("pf", 0.45, 0.4, 0.6, [(0, "#FFFFFF"), (0.55, "#F2F2F2", 0.85), (1, "#DADADA", 0)])
    body = "".join('<circle cx="%s" cy="%s" r="%s" fill="url(#pf)"/>' % (f(x), f(y), f(r))
                   for x, y, r in ((30, 36, 22), (44, 28, 16), (22, 26, 14), (36, 20, 13)))
    svg("puff", 64, 64, body, defs)


# --------------------------------------------------------------- help picture
def digit(n, cx, cy, colour="#FFFFFF"):
    """The digits 1-3 as rounded strokes, about 40 px high, centred on (cx, cy)."""
    d = {1: "M-8,-12 L4,-20 L4,20",
         2: "M-12,-10 Q-10,-20 0,-20 Q12,-20 12,-9 Q12,0 -12,20 L13,20",
         3: "M-11,-16 Q0,-24 10,-16 Q14,-6 1,-1 Q15,3 11,14 Q0,25 -12,16"}[n]
    return '<path d="%s" transform="translate(%s %s)" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>' % (
        d, f(cx), f(cy), colour)


def badge(n, cx, cy):
    b = '<circle cx="%s" cy="%s" r="30" fill="#5A3418" opacity="0.28" transform="translate(0 5)"/>' % (f(cx), f(cy))
    b += '<circle cx="%s" cy="%s" r="30" fill="#FF8A1F" stroke="#8A4410" stroke-width="6"/>' % (f(cx), f(cy))
    b += '<path d="M%s,%s A22,22 0 0 1 %s,%s" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.5"/>' % (
        f(cx - 18), f(cy - 8), f(cx - 4), f(cy - 20))
    return b + digit(n, cx, cy + 1)


def hand(x, y, s=1.0):
    """A pointing hand whose index fingertip is at (x, y); the hand comes from below right."""
    g = '<g transform="translate(%s %s) scale(%s)">' % (f(x), f(y), f(s))
    outline = 'stroke="%s" stroke-width="6" stroke-linejoin="round"' % CARD_SHADOW
    shape = ("M-10,4 Q-10,-8 0,-8 Q10,-8 10,4 L10,58 Q16,48 28,52 Q36,56 34,70 Q44,62 54,70 Q60,76 58,88 "
             "Q68,84 74,92 Q80,100 76,124 Q70,160 40,174 L4,174 Q-18,150 -32,118 Q-40,100 -30,94 Q-20,88 -10,104 Z")
    g += '<path d="%s" fill="#FFE1C4" %s/>' % (shape, outline)
    g += '<path d="M34,70 L34,96 M58,88 L58,108" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % CARD_SHADOW
    g += '<path d="M-4,14 L-4,56" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
    g += rrect(0, 174, 44, 26, 6, 'fill="#4DA6F2" %s transform="translate(-4 0)"' % outline)
    return g + "</g>"


def make_help_throw():
    """Press in the throw area (1), pull back (2), let go (3): the ball follows the dotted arc into the box."""
    W, H = 1000, 640
    defs = lin("card", 0, 0, 0, 1, [(0, "#FFFDF7"), (1, "#FFF3DE")])
    defs += lin("zone", 0, 0, 0, 1, [(0, "#C4E6FF"), (1, "#9ED2F8")])
    defs += lin("lbox", 0, 0, 0, 1, [(0, "#8DD3FF"), (1, "#3D9BE8")])
    defs += blur("hsh", 8, 0.2)
    defs += ball_grad("hball")
    body = rrect(20, 30, 960, 590, 50, 'fill="%s" opacity="0.28" filter="url(#hsh)"' % CARD_SHADOW)
    body += rrect(20, 20, 960, 590, 50, 'fill="#F0DDBB"')
    body += rrect(30, 28, 940, 570, 44, 'fill="url(#card)"')
    # the throw area
    body += rrect(70, 250, 400, 300, 36, 'fill="url(#zone)" opacity="0.8"')
    body += rrect(70, 250, 400, 300, 36, 'fill="none" stroke="#3D9BE8" stroke-width="6" stroke-dasharray="22 14" stroke-linecap="round"')
    press, pull = (380, 370), (200, 470)
    # 1: the press, with ripples
    for r, op in ((26, 0.9), (44, 0.55), (62, 0.3)):
        body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#FF8A1F" stroke-width="6" opacity="%s"/>' % (
            f(press[0]), f(press[1]), f(r), f(op))
    # 2: the pull back, a dashed arrow from the press to where the finger is now
    dx, dy = pull[0] - press[0], pull[1] - press[1]
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    tip = (pull[0] - ux * 40, pull[1] - uy * 40)
    body += '<path d="M%s,%s L%s,%s" stroke="#5A3418" stroke-width="9" stroke-dasharray="18 14" stroke-linecap="round"/>' % (
        f(press[0] + ux * 30), f(press[1] + uy * 30), f(tip[0] - ux * 16), f(tip[1] - uy * 16))
    head = [(tip[0], tip[1]), (tip[0] - ux * 30 + uy * 20, tip[1] - uy * 30 - ux * 20), (tip[0] - ux * 30 - uy * 20, tip[1] - uy * 30 + ux * 20)]
    body += '<path d="%s" fill="#5A3418" stroke="#5A3418" stroke-width="6" stroke-linejoin="round"/>' % pts_path(head)
    # 3: let go: the dotted arc from the ball into the open box
    ball = (pull[0], pull[1] - 4)
    box = (830, 470)
    p0, p2 = (ball[0] + 20, ball[1] - 40), (box[0], box[1] - 80)
    p1 = (520, -120)
    for k in range(14):
        t = (k + 0.5) / 14
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        body += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" stroke="#5A3418" stroke-width="5"/>' % (f(x), f(y), f(12 - k * 0.4))
    body += open_box(box[0], box[1], 1.4, "url(#lbox)", "#2670B8", "#1D4F85", "#8DD3FF")
    body += glossy_ball(ball[0], ball[1], 34, "hball", "#174A87")
    body += hand(pull[0] + 6, pull[1] + 30, 0.62)
    body += badge(1, press[0] + 30, press[1] - 100)
    body += badge(2, 330, 490)
    body += badge(3, 640, 250)
    svg("help_throw", W, H, body, defs)


# --------------------------------------------------------------- main
def render(names):
    os.makedirs(PNG_DIR, exist_ok=True)
    outs = []
    for name in names:
        out = os.path.join(PNG_DIR, name + ".png")
        subprocess.run(["rsvg-convert", "--format=png", "--background-color=none", "-o", out,
                        os.path.join(SVG_DIR, name + ".svg")], check=True)
        outs.append(out)
    subprocess.run([sys.executable, os.path.join(HERE, "png_rgba.py")] + outs, check=True, stdout=subprocess.DEVNULL)


def main():
    make_theme_tiles()
    make_backgrounds()
    make_faces()
    make_fan_blades()
    make_push_button()
    make_throw_area()
    make_shadow_patch()
    make_wall()
    make_portals()
    make_particles()
    make_help_throw()
    make_menu_buttons()
    make_level_buttons()
    make_banner()
    make_logo()
    os.makedirs(SVG_DIR, exist_ok=True)
    for name, text in sorted(art.OUT.items()):
        with open(os.path.join(SVG_DIR, name + ".svg"), "w") as fh:
            fh.write(text)
    print("wrote %d svg files into tools/art/boxmode/" % len(art.OUT))
    if "--svg-only" not in sys.argv[1:]:
        render(sorted(art.OUT))
        total = sum(os.path.getsize(os.path.join(PNG_DIR, n + ".png")) for n in art.OUT)
        print("rendered them into data/art/boxmode/ (%.2f MB)" % (total / 1e6))


if __name__ == "__main__":
    main()
