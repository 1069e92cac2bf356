#!/usr/bin/env python3
"""A contact sheet of every pin-game gadget over every level backdrop, drawn by
the game itself: docs/gadgets_contact_sheet.png.

    python3 tools/art/gadget_contact_sheet.py [--keep DIR] BUILD_DIR

For each of the five level backdrops it writes a scene with the level's own
frame (camera, backdrop, ground, earth) and one of each gadget from
data/templates/ placed by tools/levels/level_kit.py, runs the game headless on
it (under xvfb-run, which gives the screenshot its display) for 1.5 seconds so
that the fan blows and the bubble wobbles, and saves a --screenshot at
720x1280 and at 1080x1920. The sheet puts the five backdrops side by side:
the top row is the 720x1280 shots pixel for pixel, the bottom row the
1080x1920 shots brought down to the same width, as the two phones show them
at the same physical size. --keep DIR also keeps the full-size shots there.

The gadgets stand where the layout below puts them (docs/assets.md has the
map). Standard library only (PNG read and write included); xvfb-run is among
the test packages of tools/install-deps.sh.
"""
import copy
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
sys.path.insert(0, HERE)
import level_kit as kit  # noqa: E402
from png_rgba import chunk, header_and_pixels, unfilter  # noqa: E402

SIZES = [(720, 1280), (1080, 1920)]
FRAMES = 90
# The part of the screen with the gadgets, in world units (the screens are
# 9:16, so they show exactly the playfield): from just under the grass line
# to the top of the magnets.
CROP_TOP, CROP_BOTTOM = 5.6, kit.GROUND_TOP - 0.4


def laser_off(x, y):
    """A laser whose beam is off: the beam object inactive, kept so."""
    piece = kit._template("Laser")
    piece.pop("comment", None)
    piece.update(name="Laser Off", position=[x, y])
    for c in piece["components"]:
        if c["type"] == "Laser":
            c.update(onOff=False, laser="Laser Off/Beam")  # a path from the scene's root now
    for child in piece["children"]:
        if child["name"] == "Beam":
            child["active"] = False
    return piece


def lit_magnet(x, y):
    piece = kit.magnet(x, y, name="Magnet Lit")
    piece["components"] = [kit.comp("SpriteRenderer", sprite="magnet_on.png")]
    return piece


def gadgets():
    G = kit.GROUND_TOP
    return [
        # top row: magnets, bubble, bomb
        kit.magnet(-2.5, 4.8, name="Magnet"), lit_magnet(-1.2, 4.8),
        kit.bubble(0.6, 4.6, name="Bubble"),
        kit.ledge(2.4, 4.175, width=0.5), kit.bomb(2.4, 4.6, name="Bomb"),
        # two teleporter pairs, the first two tints
        kit.teleporter((-2.5, 2.9), (-1.1, 2.9), tint=0, name="Teleporter 1"),
        kit.teleporter((1.1, 2.9), (2.5, 2.9), a_turn=-90, b_turn=90, tint=1, name="Teleporter 2"),
        # a laser on (steady) and one off
        kit.laser(-3.0, 1.5, blinking=False, name="Laser On"),
        laser_off(-0.2, 0.4),
        # a spinner, a flipper, a cannon on its plank, a held pin
        kit.spinner(-2.3, -1.2, speed=0, name="Spinner"),
        kit.flipper(-1.3, -2.0, name="Flipper"),
        kit.plank(2.5, -1.0, width=1.0), kit.cannon(2.5, -0.85, left=True, interval=99, name="Cannon"),
        kit.held_pin(2.7, -2.4, name="Held"),
        # on the grass: a pad, a switch, the fan blowing, pins
        kit.bounce_pad(-2.6), kit.push_switch(-1.3, G, "Fan", "fanStop", name="Switch"),
        kit.fan(0.4, G, name="Fan"),
        kit.pin(1.5, G, name="Pin 1"), kit.pin(2.1, G, name="Pin 2"),
    ]


def scene(picture):
    parts = [kit.camera(), kit.backdrop(picture), kit.ground(), kit.earth()] + gadgets()
    # the sheet's backdrop is the one asked for, not the one a build index picks
    parts[1]["components"] = [c for c in parts[1]["components"] if c["type"] != "Background"]
    return {"objects": copy.deepcopy(parts)}


def read_png(path):
    w, h, depth, ctype, interlace, idat = header_and_pixels(open(path, "rb").read())
    bpp = {2: 3, 6: 4}.get(ctype)
    if depth != 8 or interlace or bpp is None:
        raise SystemExit(f"{path}: unsupported PNG layout (type {ctype} depth {depth})")
    px = unfilter(zlib.decompress(idat), w, h, bpp)
    if bpp == 4:  # drop alpha: a screenshot is opaque
        rgb = bytearray(w * h * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = px[0::4], px[1::4], px[2::4]
        px = rgb
    return w, h, bytes(px)


def crop_rows(w, h, px):
    """The rows between CROP_TOP and CROP_BOTTOM of a 9:16 screen."""
    per_unit = h / (2 * kit.VIEW_HALF_HEIGHT)
    top = int(round((kit.VIEW_HALF_HEIGHT - CROP_TOP) * per_unit))
    bottom = int(round((kit.VIEW_HALF_HEIGHT - CROP_BOTTOM) * per_unit))
    return w, bottom - top, px[top * w * 3:bottom * w * 3]


def shrink(w, h, px, to_w):
    """Area-average down to `to_w` wide (the factor w/to_w, here 1.5)."""
    to_h = int(round(h * to_w / w))
    out = bytearray(to_w * to_h * 3)
    fx, fy = w / to_w, h / to_h
    for y in range(to_h):
        y0, y1 = int(y * fy), max(int(y * fy) + 1, int((y + 1) * fy))
        rows = [px[r * w * 3:(r + 1) * w * 3] for r in range(y0, min(y1, h))]
        for x in range(to_w):
            x0, x1 = int(x * fx), max(int(x * fx) + 1, int((x + 1) * fx))
            n = len(rows) * (x1 - x0)
            for ch in range(3):
                out[(y * to_w + x) * 3 + ch] = sum(row[c * 3 + ch] for row in rows for c in range(x0, x1)) // n
    return to_w, to_h, bytes(out)


def write_png(path, w, h, px):
    rows = []
    stride = w * 3
    prev = bytes(stride)
    for y in range(h):
        line = px[y * stride:(y + 1) * stride]
        rows.append(b"\x02" + bytes((a - b) & 255 for a, b in zip(line, prev)))
        prev = line
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def shoot(args):
    game, scene_path, size, out = args
    w, h = size
    run = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {w}x{h}x24", game, "--headless", "--scene", scene_path,
                          "--frames", str(FRAMES), "--screen", f"{w}x{h}", "--screenshot", out],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        raise SystemExit(f"{scene_path} at {w}x{h}: the game failed: {run.stderr.strip()}")
    sw, sh, px = crop_rows(*read_png(out))
    if w != SIZES[0][0]:
        sw, sh, px = shrink(sw, sh, px, SIZES[0][0])
    return sw, sh, px


def main():
    args = sys.argv[1:]
    keep = None
    if args[:1] == ["--keep"]:
        keep, args = args[1], args[2:]
    if len(args) != 1:
        raise SystemExit(__doc__)
    game = os.path.join(args[0], "pinsling")
    gap = 8
    with tempfile.TemporaryDirectory() as folder:
        shots_dir = keep or folder
        os.makedirs(shots_dir, exist_ok=True)
        jobs = []
        for picture in kit.BACKDROPS:
            name = picture[:-4]
            path = os.path.join(folder, f"{name}.json")
            with open(path, "w") as f:
                json.dump(scene(picture), f, indent=1)
            for size in SIZES:
                jobs.append((game, path, size, os.path.join(shots_dir, f"{name}_{size[0]}x{size[1]}.png")))
        with ProcessPoolExecutor(3) as pool:
            cells = list(pool.map(shoot, jobs))
    cw, ch = cells[0][0], cells[0][1]
    cols, rows = len(kit.BACKDROPS), len(SIZES)
    W, H = cols * cw + (cols + 1) * gap, rows * ch + (rows + 1) * gap
    sheet = bytearray(b"\x33" * (W * H * 3))
    for i, (w, h, px) in enumerate(cells):
        col, row = divmod(i, len(SIZES))
        x0, y0 = gap + col * (cw + gap), gap + row * (ch + gap)
        for y in range(min(h, ch)):
            start = ((y0 + y) * W + x0) * 3
            sheet[start:start + w * 3] = px[y * w * 3:(y + 1) * w * 3]
    out = os.path.join(ROOT, "docs", "gadgets_contact_sheet.png")
    write_png(out, W, H, bytes(sheet))
    print(f"{os.path.relpath(out)}: {W}x{H}, {os.path.getsize(out) // 1024} KiB")


if __name__ == "__main__":
    main()
