"""Stand-in layouts for the levels after the hand-made ones.

Each level is drawn from a seeded random generator: a few groups of pins
(standing on the grass or on planks, hinged, chained, teleporting, riding a
lift), more of them and more varied as the level number grows, placed on the
right of the sling without overlapping. Later levels give some groups a
harder form: a pin on a holder in place of a hook, a lift that swings sideways. A layout the solver cannot win gets
the next variant number in variants.json and is drawn again.
"""
import json
import os
import random

from level_kit import (GROUND_TOP, VIEW_HALF_HEIGHT, VIEW_HALF_WIDTH, chained_pin, frame, held_pin, hinged_pin, pin,
                       plank, riding_pin, teleport_pin)

VARIANTS = os.path.join(os.path.dirname(__file__), "variants.json")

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


# What each group brings in, and from which level on it may appear. `harder`
# says whether this group takes its harder form.
GROUPS = [
    (13, 3, lambda rng, d, harder: _ground_row(rng, rng.randint(2, 3))),
    (13, 4, lambda rng, d, harder: _plank_row(rng, rng.randint(1, 2 + int(d > 0.5)))),
    (13, 2, lambda rng, d, harder: _hinged(rng, harder(HOLDERS_FROM))),
    (20, 2, lambda rng, d, harder: _chained(rng)),
    (30, 2, lambda rng, d, harder: _teleporting(rng)),
    (40, 2, lambda rng, d, harder: _riding(rng, harder(SIDEWAYS_FROM))),
]


def layout(n, variant=0):
    rng = random.Random(n * 1009 + variant * 7919)
    # The harder forms are picked by a generator of their own, so that
    # bringing one in leaves the draws of the placements as they were.
    forms = random.Random(n * 2003 + variant * 6007 + 1)

    def harder(first):
        return n >= first and forms.random() < 0.5
    d = (n - 13) / (250 - 13)
    groups = 2 + int(d * 2.5 + rng.random() * 0.8)
    pool = None
    if n >= 25 and rng.random() < 0.3:
        left = rng.uniform(-0.4, 1.2)
        pool = (left, left + rng.uniform(0.8, 1.6))
    parts, boxes = [], []
    open_groups = [(w, g) for first, w, g in GROUPS if n >= first]
    if pool:
        boxes.append((pool[0] - 0.1, GROUND_TOP - 1, pool[1] + 0.1, GROUND_TOP + 0.2))
    tries = 0
    while groups > 0 and tries < 400:
        tries += 1
        make = rng.choices([g for _, g in open_groups], weights=[w for w, _ in open_groups])[0]
        pieces, box = make(rng, d, harder)
        new = box if isinstance(box, list) else [box]
        if all(_free(b, boxes) for b in new) and _free_pair(new):
            parts += pieces
            boxes += new
            groups -= 1
    return frame(balls=3, pool=pool) + parts


def _free_pair(new):
    return len(new) < 2 or _free(new[1], [new[0]])
