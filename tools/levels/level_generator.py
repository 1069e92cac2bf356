"""Layouts for the levels after the hand-made ones (61 to 250).

Each level is drawn from a seeded random generator: a few groups of pins
(standing on the grass or on planks, hinged, chained, teleporting, riding a
lift) and of gadgets, placed on the right of the sling without overlapping.
Along the levels the curve in `plan` sets how many groups, pins and balls a
level has, and `GADGETS` which gadgets it may draw: each from a level of its
own (never before the level that teaches it), coming in one after the other;
the few levels after a gadget comes in are rests, a group lighter. Later
levels give some groups a harder form: a pin on a holder in place of a hook,
a lift that swings sideways. A layout the solver cannot win gets the next
variant number in variants.json and is drawn again.
"""
import json
import os
import random

from level_kit import (GROUND_TOP, VIEW_HALF_HEIGHT, VIEW_HALF_WIDTH, block, bomb, bounce_pad, bubble, cannon,
                       chained_pin, fan, flipper, frame, held_pin, hinged_pin, laser, ledge, magnet, moving_platform, pin,
                       nudged, plank, push_switch, riding_pin, spinner, swinger, teleport_pin, teleporter,
                       with_border)
from teaching_levels import FIRST_LEVEL

VARIANTS = os.path.join(os.path.dirname(__file__), "variants.json")

# Pieces of a drawn level moved a little, for a level whose winning shots all
# hung on a hair: level -> (the variant it was measured on, {name: (dx, dy)}).
# A move holds only for its variant: a level drawn again starts plain.
NUDGES = {110: (0, {"Pin 9": (0.2, 0.0)}),
          147: (0, {"Laser 1": (0.2, 0.0)}),
          170: (0, {"Pin 36": (0.2, 0.0)}),
          186: (0, {"Pin 5": (0.2, 0.0)}),
          188: (0, {"Pin 42": (0.2, 0.0)}),
          189: (2, {"Switch 3079": (0.2, 0.0)}),
          197: (0, {"Laser 4": (-0.2, 0.0)}),
          198: (4, {"Pin 21": (-0.2, 0.0)}),
          201: (0, {"Pin 6": (0.2, 0.0)}),
          202: (2, {"Pin 93": (0.2, 0.0)}),
          208: (0, {"Pin 13": (0.2, 0.0)}),
          210: (1, {"Pin 9": (-0.2, 0.0)}),
          214: (0, {"Pin 5": (0.2, 0.0)}),
          215: (1, {"Pin 17": (-0.2, 0.0)}),
          217: (0, {"Pin 4": (0.2, 0.0)}),
          219: (0, {"Pin 15": (0.2, 0.0)}),
          221: (0, {"Pin 1": (0.2, 0.0)}),
          225: (3, {"Pin 55": (0.2, 0.0)}),
          226: (0, {"Plank 74": (-0.2, 0.0)}),
          227: (0, {"Pin 342": (-0.2, 0.0)}),
          230: (2, {"Pin 7": (0.2, 0.0)}),
          231: (0, {"Pin 14": (0.2, 0.0)}),
          234: (1, {"Pin 3": (0.2, 0.0)}),
          237: (3, {"Pin 735": (-0.2, 0.0)}),
          239: (0, {"Pin 7": (0.2, 0.0)}),
          242: (0, {"Pin 28": (0.2, 0.0)}),
          245: (0, {"Pin 15": (-0.2, 0.0)}),
          250: (0, {"Pin 666": (0.2, 0.0)})}

# Where pins may go: right of the sling, below the HUD's counters and hint.
LEFT, RIGHT = -0.7, VIEW_HALF_WIDTH - 0.3
BOTTOM, TOP = GROUND_TOP, VIEW_HALF_HEIGHT - 3.4
GAP = 0.25  # between the boxes of two groups
HOLDERS_FROM = 50   # a hanging pin may be on a holder
SIDEWAYS_FROM = 60  # a lift may swing sideways


def load_variants():
    if not os.path.exists(VARIANTS):
        return {}
    with open(VARIANTS) as f:
        return json.load(f)


def save_variants(variants):
    with open(VARIANTS, "w") as f:
        json.dump(dict(sorted(variants.items(), key=lambda kv: int(kv[0]))), f, indent=1)
        f.write("\n")


def _free(box, boxes):
    x0, y0, x1, y1 = box
    if x0 < LEFT or x1 > RIGHT or y0 < BOTTOM - 0.01 or y1 > TOP:
        return False
    return all(x1 + GAP <= b[0] or b[2] + GAP <= x0 or y1 + GAP <= b[1] or b[3] + GAP <= y0 for b in boxes)


def _ground_row(rng, count):
    width = 0.7 * (count - 1) + 0.4
    x = rng.uniform(LEFT + 0.2, RIGHT - width + 0.2)
    xs = [x + 0.7 * i for i in range(count)]
    return [pin(px, GROUND_TOP) for px in xs], (xs[0] - 0.2, GROUND_TOP, xs[-1] + 0.2, GROUND_TOP + 0.95)


def _plank_row(rng, count):
    width = 0.7 * count + 0.3
    x = rng.uniform(LEFT + width / 2, RIGHT - width / 2)
    y = rng.uniform(-3.3, 1.3)
    step = (width - 0.5) / max(count - 1, 1)
    xs = [x - (width - 0.5) / 2 + step * i for i in range(count)] if count > 1 else [x]
    parts = [plank(x, y, width=width)] + [pin(px, y + 0.15) for px in xs]
    return parts, (x - width / 2, y - 0.15, x + width / 2, y + 1.1)


def _hinged(rng, held):
    x = rng.uniform(LEFT + 0.2, RIGHT - 0.2)
    y = rng.uniform(-1.8, TOP - 0.2)
    if held:
        return [held_pin(x, y)], (x - 0.25, y - 1.25, x + 0.25, y + 0.25)
    return [hinged_pin(x, y)], (x - 0.25, y - 1.0, x + 0.25, y + 0.15)


def _chained(rng):
    links = rng.randint(2, 4)
    x = rng.uniform(LEFT + 0.5, RIGHT - 0.5)
    top = rng.uniform(0.5 + links * 0.3, TOP - 0.2)
    return [chained_pin(x, top, links=links)], (x - 0.5, top - links * 0.3 - 0.95, x + 0.5, top + 0.15)


def _teleporting(rng):
    a = (rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(-3.0, 1.5))
    b = (rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(-3.0, 1.5))
    interval = rng.choice([1.5, 2.0, 2.5])
    boxes = [(p[0] - 0.5, p[1] - 0.25, p[0] + 0.5, p[1] + 0.95) for p in (a, b)]
    return [teleport_pin(a, b, interval=interval)], boxes


def _riding(rng, across):
    travel = rng.choice([0.3, 0.4, 0.5])
    x = rng.uniform(LEFT + 0.6, RIGHT - 0.6)
    y = rng.uniform(-2.8, 1.0)
    speed = rng.choice([0.4, 0.5, 0.6])
    if across:
        return [riding_pin(x, y, travel=travel, speed=speed, across=True)], (x - travel - 0.6, y - 0.15,
                                                                              x + travel + 0.6, y + 1.05)
    return [riding_pin(x, y, travel=travel, speed=speed)], (x - 0.6, y - travel - 0.15, x + 0.6, y + travel + 1.05)


# --- gadget groups -----------------------------------------------------------------
# Each returns its pieces and the boxes they keep clear; a gadget that pulls or
# pushes (a magnet's field, a fan's air) keeps its whole reach clear of pins.

def _pad(rng):
    x = rng.uniform(LEFT + 0.6, RIGHT - 0.6)
    return [bounce_pad(x)], (x - 0.6, GROUND_TOP, x + 0.6, GROUND_TOP + 0.6)


def _portals(rng, tint):
    a = (rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(-2.6, 1.6))
    b = (rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(-2.6, 1.6))
    turns = [0, 45, -45, -90, 90, 180, -135, 135]
    boxes = [(p[0] - 0.5, p[1] - 0.5, p[0] + 0.5, p[1] + 0.5) for p in (a, b)]
    return [teleporter(a, b, a_turn=rng.choice(turns), b_turn=rng.choice(turns), tint=tint)], boxes


def _sliding(rng):
    x = rng.uniform(LEFT + 0.8, RIGHT - 2.3)
    y = rng.uniform(-2.8, 1.2)
    pins = [0.0] if rng.random() < 0.5 else [-0.4, 0.4]
    return [moving_platform(x, y, pins=pins, start_after=rng.choice([0.5, 1.0, 2.0]))], \
        (x - 0.8, y - 0.15, x + 2.3, y + 1.1)


def _swinging(rng):
    a = (rng.uniform(LEFT + 0.6, RIGHT - 0.6), rng.uniform(-2.8, 1.2))
    b = (rng.uniform(LEFT + 0.6, RIGHT - 0.6), rng.uniform(-2.8, 1.2))
    box = (min(a[0], b[0]) - 0.6, min(a[1], b[1]) - 0.15, max(a[0], b[0]) + 0.6, max(a[1], b[1]) + 1.1)
    return [swinger(a[0], a[1], b, speed=rng.choice([0.4, 0.5, 0.7]), pins=(0.0,))], box


def _spinning(rng):
    x, y = rng.uniform(LEFT + 0.8, RIGHT - 0.8), rng.uniform(-2.6, 1.4)
    return [spinner(x, y, speed=rng.choice([-70, -45, 40, 60]))], (x - 0.8, y - 0.8, x + 0.8, y + 0.8)


def _gate(rng, name):
    """Ground pins behind a wall that a switch elsewhere takes away."""
    count = rng.randint(1, 2)
    x = rng.uniform(LEFT + 0.3, RIGHT - 0.6 * count - 0.3)
    pins = [pin(x + 0.5 + 0.6 * i, GROUND_TOP) for i in range(count)]
    right = x + 0.5 + 0.6 * (count - 1) + 0.3
    return [block(x, GROUND_TOP + 0.8, 0.3, 1.6, name=name)] + pins, (x - 0.15, GROUND_TOP, right, GROUND_TOP + 1.6)


def _switch(rng, target, mode):
    """A switch on the grass, or up on a ledge."""
    x = rng.uniform(LEFT + 0.4, RIGHT - 0.4)
    if rng.random() < 0.5:
        return [push_switch(x, GROUND_TOP, target, mode)], (x - 0.4, GROUND_TOP, x + 0.4, GROUND_TOP + 0.4)
    y = rng.uniform(-2.6, 1.4)
    return [ledge(x, y - 0.125, width=0.9), push_switch(x, y, target, mode)], (x - 0.45, y - 0.25, x + 0.45, y + 0.4)


def _fan(rng, name=None):
    x = rng.uniform(LEFT + 0.4, RIGHT - 0.4)
    return [fan(x, GROUND_TOP, name=name)], (x - 0.45, GROUND_TOP, x + 0.45, GROUND_TOP + 3.5)


def _bubble(rng):
    x, y = rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(-3.2, 0.8)
    return [bubble(x, y)], (x - 0.55, y - 0.55, x + 0.55, y + 0.55)


def _magnet(rng):
    x, y = rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(0.4, TOP + 0.4)
    return [magnet(x, y)], (x - 1.6, y - 2.1, x + 1.6, y + 0.5)


def _flipper(rng):
    x, y = rng.uniform(LEFT + 0.4, RIGHT - 1.6), rng.uniform(-3.8, -0.6)
    return [flipper(x, y)], (x - 0.4, y - 0.6, x + 1.5, y + 0.8)


def _laser(rng):
    if rng.random() < 0.5:  # across
        x, y = rng.uniform(LEFT, RIGHT - 3.3), rng.uniform(-3.4, 1.6)
        box = (x - 0.25, y - 0.3, x + 3.45, y + 0.3)
        angle = 0
    else:  # hanging down
        x, y = rng.uniform(LEFT + 0.3, RIGHT - 0.3), rng.uniform(-0.6, TOP)
        box = (x - 0.3, y - 3.45, x + 0.3, y + 0.25)
        angle = -90
    return [laser(x, y, angle=angle, start_after=rng.choice([1.0, 1.5, 2.0]), every=rng.choice([1.0, 1.5]))], box


def _bomb(rng):
    x, y = rng.uniform(LEFT + 0.3, RIGHT - 0.3), rng.uniform(-3.4, 1.6)
    return [ledge(x, y - 0.425, width=0.5), bomb(x, y)], (x - 0.4, y - 0.6, x + 0.4, y + 0.35)


def _cannon(rng, name):
    x, y = rng.uniform(LEFT + 0.5, RIGHT - 0.5), rng.uniform(-2.0, 1.4)
    left = x > (LEFT + RIGHT) / 2
    return [plank(x, y, width=1.0), cannon(x, y + 0.15, left=left, interval=rng.choice([1.0, 1.5, 2.5]), name=name)], \
        (x - 0.5, y - 0.15, x + 0.5, y + 0.75)


def _with_switch(make, mode):
    """A gadget and the switch that acts on it, as one group of two boxes."""
    def group(rng, n):
        name = f"Switched {n}"
        pieces, box = make(rng, name)
        s_pieces, s_box = _switch(rng, name, mode)
        return pieces + s_pieces, [box, s_box]
    return group


# The groups, each with the gadget it brings and its weight in the draw. Pin
# groups come from level 61 on; a gadget group from its entry in `GADGETS`.
PIN_GROUPS = [
    (3, lambda rng, d, harder: _ground_row(rng, rng.randint(2, 3))),
    (4, lambda rng, d, harder: _plank_row(rng, rng.randint(1, 2 + int(d > 0.5)))),
    (2, lambda rng, d, harder: _hinged(rng, harder(HOLDERS_FROM))),
    (2, lambda rng, d, harder: _chained(rng)),
    (2, lambda rng, d, harder: _teleporting(rng)),
    (2, lambda rng, d, harder: _riding(rng, harder(SIDEWAYS_FROM))),
]

# (first level, gadget, weight, group): the gadgets in the order the teaching
# levels bring them in, each a little after its teaching level, so that the
# generated levels bring them back one at a time.
GADGETS = [
    (61, "bounce_pad", 2, lambda rng, n: _pad(rng)),
    (66, "teleporter", 2, lambda rng, n: _portals(rng, n % 3)),
    (72, "moving_platform", 2, lambda rng, n: _sliding(rng)),
    (78, "swinger", 2, lambda rng, n: _swinging(rng)),
    (84, "spinner", 2, lambda rng, n: _spinning(rng)),
    (92, "push_switch", 2, _with_switch(lambda rng, name: _gate(rng, name), "objDisappear")),
    (100, "fan", 2, lambda rng, n: _fan(rng)),
    (108, "bubble", 2, lambda rng, n: _bubble(rng)),
    (118, "magnet", 1, lambda rng, n: _magnet(rng)),
    (128, "flipper", 2, lambda rng, n: _flipper(rng)),
    (140, "laser", 2, lambda rng, n: _laser(rng)),
    (152, "bomb", 2, lambda rng, n: _bomb(rng)),
    (166, "cannon", 2, _with_switch(lambda rng, name: _cannon(rng, name), "cannonStart")),
    (180, "level_border", 0, None),  # not a group: the level's border
]
for first, gadget, _, _ in GADGETS:
    assert first >= FIRST_LEVEL[gadget], f"{gadget} would come before the level that teaches it"

REST_LEVELS = 4  # after a gadget comes in, this many levels are a group lighter
BORDER_SHARE = 0.4


def plan(n):
    """The curve: groups of pins and of gadgets, balls, and whether the level
    is a rest, for level n."""
    d = (n - 61) / (250 - 61)
    rest = any(first <= n < first + REST_LEVELS for first, _, _, _ in GADGETS)
    pin_groups = 2 + int(d * 2.6) - int(rest)
    gadget_groups = 1 + int(d * 2.2) - int(rest and d > 0.3)
    # Always three: the stars are the balls left, so with fewer a first-shot
    # clear could not earn three.
    balls = 3
    return {"d": d, "rest": rest, "pin_groups": max(pin_groups, 2), "gadget_groups": max(gadget_groups, 1),
            "balls": balls}


def gadgets_open(n):
    return [g for g in GADGETS if g[0] <= n and g[3] is not None]


def layout(n, variant=0):
    rng = random.Random(n * 1009 + variant * 7919)
    # The harder forms are picked by a generator of their own, so that
    # bringing one in leaves the draws of the placements as they were.
    forms = random.Random(n * 2003 + variant * 6007 + 1)

    def harder(first):
        return n >= first and forms.random() < 0.5
    p = plan(n)
    parts, boxes = [], []

    def place(make, count):
        tries = 0
        while count > 0 and tries < 400:
            tries += 1
            pieces, box = make()
            new = box if isinstance(box, list) else [box]
            if all(_free(b, boxes) for b in new) and _free_pair(new):
                parts.extend(pieces)
                boxes.extend(new)
                count -= 1
        return count == 0

    # The gadgets first, the newest first while it is new, so that it has the
    # room; one that finds no room gives way to another draw.
    open_gadgets = gadgets_open(n)
    newest = max(open_gadgets, key=lambda g: g[0])
    placed = 0
    if n < newest[0] + 2 * REST_LEVELS and place(lambda: newest[3](rng, n * 10), 1):
        placed += 1
    for _ in range(4 * p["gadget_groups"]):
        if placed >= p["gadget_groups"]:
            break
        g = rng.choices(open_gadgets, weights=[g[2] for g in open_gadgets])[0]
        if place(lambda: g[3](rng, n * 10 + len(parts)), 1):
            placed += 1
    # A pool where the gadgets left the grass free.
    pool = None
    if rng.random() < 0.3:
        left = rng.uniform(-0.4, 1.2)
        pool = (left, left + rng.uniform(0.8, 1.6))
        pool_box = (pool[0] - 0.1, GROUND_TOP - 1, pool[1] + 0.1, GROUND_TOP + 0.2)
        if _free(pool_box, boxes):
            boxes.append(pool_box)
        else:
            pool = None
    place(lambda: rng.choices([g for _, g in PIN_GROUPS], weights=[w for w, _ in PIN_GROUPS])[0](rng, p["d"], harder),
          p["pin_groups"])
    level = frame(balls=p["balls"], pool=pool) + parts
    if n >= 180 and rng.random() < BORDER_SHARE:
        level = with_border(level)
    if n in NUDGES and NUDGES[n][0] == variant:
        level = nudged(level, NUDGES[n][1])
    return level


def _free_pair(new):
    return all(_free(b, new[:i]) for i, b in enumerate(new))
