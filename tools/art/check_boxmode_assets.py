#!/usr/bin/env python3
"""Checks the box-throw mode's generated pictures and sounds for the faults
that slip past a glance at a contact sheet:

- a file the scenes name is missing, or a PNG is not 8-bit RGBA;
- a texture that wraps a mesh shows a seam where it repeats, or has a hole
  (a pixel that is not opaque); a picture drawn over others lost its
  transparent surround;
- two colour bands' ball, box or cap textures look alike in grey (the same
  pattern at a similar brightness);
- a sound is not 16-bit mono 44100 Hz, clips, or starts or ends with a click;
- the pictures or the sounds grow past their size budget.

Run:  python3 tools/art/check_boxmode_assets.py   (exits 1 with one line per fault)
Standard library only.
"""
import os
import struct
import sys
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from png_rgba import header_and_pixels, unfilter  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "data", "art", "boxmode")
SOUNDS = os.path.join(ROOT, "data", "sounds", "boxmode")
BANDS = ("blue", "green", "pink", "purple", "yellow", "black")

TILES = ["theme_%s_%s" % (kind, b) for kind in ("ball", "box", "cap") for b in BANDS] + ["wall"]
BACKGROUNDS = ["theme_bg_" + b for b in BANDS]
OVERLAYS = ["face_idle", "face_smile", "face_crying", "fan_blades", "push_button", "push_button_base",
            "throw_area", "shadow_patch", "portal_in", "portal_out", "help_throw", "logo", "button_play",
            "button_sound_on", "button_sound_off", "button_more", "button_exit", "button_home",
            "button_levels", "button_next", "button_prev", "banner", "level_button",
            "level_button_locked", "spark", "puff"]
SOUND_NAMES = ["step", "box_hit", "win", "magic_enter", "throw", "button"]
PNG_BUDGET, WAV_BUDGET = 4_000_000, 1_500_000


def read_png(path):
    """(width, height, RGBA rows as bytes) of an 8-bit RGBA PNG, or a text saying why not."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG"
    w, h, depth, ctype, interlace, idat = header_and_pixels(data)
    if depth != 8 or ctype != 6 or interlace:
        return "not 8-bit RGBA (depth %d, colour type %d)" % (depth, ctype)
    px = unfilter(zlib.decompress(idat), w, h, 4)
    return w, h, px


def greys(w, h, px):
    return [0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2] for i in range(0, w * h * 4, 4)]


def seam_ratio(w, h, g):
    """How the step across the wrap (last column to first, last row to first)
    compares with the largest step between neighbouring columns (rows) inside
    the picture: a pattern that repeats cleanly never steps harder at its edge."""
    def col_step(a, b):
        return sum(abs(g[y * w + a] - g[y * w + b]) for y in range(h)) / h

    def row_step(a, b):
        return sum(abs(g[a * w + x] - g[b * w + x]) for x in range(w)) / w

    inner_c = max(col_step(x, x + 1) for x in range(w - 1))
    inner_r = max(row_step(y, y + 1) for y in range(h - 1))
    return max(col_step(w - 1, 0) / (inner_c + 1.0), row_step(h - 1, 0) / (inner_r + 1.0))


def grey_thumb(w, h, g, n=16):
    """The picture's grey levels averaged over an n x n grid."""
    out = []
    for j in range(n):
        for i in range(n):
            cell = [g[y * w + x] for y in range(j * h // n, (j + 1) * h // n, 2)
                    for x in range(i * w // n, (i + 1) * w // n, 2)]
            out.append(sum(cell) / len(cell))
    return out


def check_pictures(faults):
    pictures = {}
    for name in TILES + BACKGROUNDS + OVERLAYS:
        path = os.path.join(ART, name + ".png")
        if not os.path.exists(path):
            faults.append("%s: missing" % path)
            continue
        got = read_png(path)
        if isinstance(got, str):
            faults.append("%s: %s" % (path, got))
            continue
        pictures[name] = got
    for name, (w, h, px) in pictures.items():
        alpha = px[3::4]
        limit = 1024 if name in BACKGROUNDS else 512
        if name in TILES + BACKGROUNDS:
            if w > limit or h > limit:
                faults.append("%s.png: %dx%d, larger than %dx%d" % (name, w, h, limit, limit))
            if min(alpha) != 255:
                faults.append("%s.png: has pixels that are not opaque" % name)
        elif max(alpha[0], alpha[(w - 1)], alpha[(h - 1) * w], alpha[h * w - 1]) != 0:
            faults.append("%s.png: its corners are not transparent" % name)
        if name in TILES:
            r = seam_ratio(w, h, greys(w, h, px))
            if r > 1.25:
                faults.append("%s.png: shows a seam where it repeats (%.1f times the usual step)" % (name, r))
    # the backgrounds are soft on purpose: the ball and the box carry the band
    for kind in ("ball", "box", "cap"):
        thumbs = {}
        for b in BANDS:
            if "theme_%s_%s" % (kind, b) in pictures:
                w, h, px = pictures["theme_%s_%s" % (kind, b)]
                thumbs[b] = grey_thumb(w, h, greys(w, h, px))
        for i, a in enumerate(BANDS):
            for b in BANDS[i + 1:]:
                if a in thumbs and b in thumbs:
                    d = sum(abs(p - q) for p, q in zip(thumbs[a], thumbs[b])) / len(thumbs[a])
                    if d < 8:
                        faults.append("theme_%s_%s.png and theme_%s_%s.png look alike in grey" % (kind, a, kind, b))
    total = sum(os.path.getsize(os.path.join(ART, n)) for n in os.listdir(ART) if n.endswith(".png"))
    if total > PNG_BUDGET:
        faults.append("data/art/boxmode: %.2f MB of PNGs, over the %.1f MB budget" % (total / 1e6, PNG_BUDGET / 1e6))


def check_sounds(faults):
    total = 0
    for name in SOUND_NAMES:
        path = os.path.join(SOUNDS, name + ".wav")
        if not os.path.exists(path):
            faults.append("%s: missing" % path)
            continue
        total += os.path.getsize(path)
        with wave.open(path) as w:
            if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 44100):
                faults.append("%s: not 16-bit mono 44100 Hz" % path)
                continue
            n = w.getnframes()
            s = struct.unpack("<%dh" % n, w.readframes(n))
        if n / 44100 > 2.0:
            faults.append("%s: %.2f s, longer than a short effect" % (path, n / 44100))
        if max(abs(v) for v in s) >= 32700:
            faults.append("%s: clips" % path)
        if abs(s[0]) > 300 or abs(s[-1]) > 300:
            faults.append("%s: starts or ends away from silence (a click)" % path)
    if total > WAV_BUDGET:
        faults.append("data/sounds/boxmode: %.2f MB of WAVs, over the %.1f MB budget" % (total / 1e6, WAV_BUDGET / 1e6))


def main():
    faults = []
    check_pictures(faults)
    check_sounds(faults)
    for line in faults:
        print(line)
    if not faults:
        print("box-throw mode assets: all good")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
