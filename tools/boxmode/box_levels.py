"""The box-throw levels, along a designed curve (docs/boxmode.md, "The level
curve"): each gadget comes in alone, then narrower boxes and farther
placings make it harder, and the last levels mix them.

  1-6    the box alone, farther and higher, its mouth from 2.0 to 1.5 wide
  7-14   walls in the way: a post to throw over, then a roof to throw under
  15-24  push buttons: a lid over the box that the button under the ceiling lowers
  25-34  fans: the box on a high shelf behind a wall, a fan below that lifts the ball
  35-44  deflectors: a turned board that sends the ball into a box under a roof
  45-54  magic portals: the box walled in, the portal's exit above it
  55-64  mixes of the above, the narrowest boxes

Every level is a template, boxmode/Level<N>, cloned by the GameController.
"""
import random

import box_kit as k
from level_kit import obj

SHELF_T = 0.3
CEILING_Y = 4.2


def shelf(x, y, w):
    return k.wall(x, y - SHELF_T / 2, w + 0.3, SHELF_T, name=k._name("Shelf"))


def placed_box(n, x, y, w):
    return [k.crate(x, y, w, n), shelf(x, y, w)]


def tier(n, first, last, start, end):
    """Linear from `start` at level `first` to `end` at `last`."""
    t = (n - first) / max(1, last - first)
    return start + (end - start) * t


def box_alone(n):
    spots = [(0.0, -1.3), (1.2, -0.6), (-1.4, 0.0), (1.8, 0.8), (-1.9, 1.2), (1.9, 1.5)]
    x, y = spots[n - 1]
    return placed_box(n, x, y, tier(n, 1, 6, 2.0, 1.5))


def walls(n, rng):
    w = tier(n, 7, 14, 1.7, 1.35)
    side = 1 if n % 2 else -1
    if n <= 10:
        # A post between the throw and the box: throw over it.
        x, y = side * 2.0, tier(n, 7, 10, -0.8, 0.6)
        post_h = tier(n, 7, 10, 2.0, 3.2)
        return placed_box(n, x, y, w) + [k.wall(side * 0.45, -2.1 + post_h / 2, 0.35, post_h)]
    # A roof low over the box: throw flat under it.
    x, y = side * 1.9, tier(n, 11, 14, -1.2, 0.0)
    roof_y = y + k.BOX_H + tier(n, 11, 14, 1.9, 1.5)
    return placed_box(n, x, y, w) + [k.wall(side * 1.6, roof_y, 3.4, 0.3)]


def buttons(n, rng):
    w = tier(n, 15, 24, 1.7, 1.35)
    side = 1 if n % 2 else -1
    x, y = side * tier(n, 15, 24, 1.2, 2.0), tier(n, 15, 24, -1.0, 0.8)
    top = y + k.BOX_H
    gate_y = top + 1.0
    bx = x - side * 1.2
    return placed_box(n, x, y, w) + [
        k.wall(0, CEILING_Y + 0.2, 6.6, 0.3, name=k._name("Ceiling")),
    ] + k.push_button(bx, CEILING_Y + 0.05, x, gate_y, w + 0.5, facing=180)


def fans(n, rng):
    w = tier(n, 25, 34, 1.7, 1.35)
    side = 1 if n % 2 else -1
    x, y = side * 2.0, tier(n, 25, 34, 0.4, 1.4)
    fan_x = side * 0.3
    wall_h = tier(n, 25, 34, 1.4, 2.2)
    return placed_box(n, x, y, w) + [
        k.wall(side * 1.05, y - SHELF_T - wall_h / 2 + 0.2, 0.3, wall_h),
    ] + k.fan(fan_x, -1.9)


def deflectors(n, rng):
    w = tier(n, 35, 44, 1.7, 1.35)
    side = 1 if n % 2 else -1
    x, y = side * 2.0, tier(n, 35, 44, -1.0, 0.4)
    roof_y = y + k.BOX_H + 1.3
    board_x, board_y = -side * 1.6, tier(n, 35, 44, 2.2, 3.2)
    return placed_box(n, x, y, w) + [
        k.wall(side * 1.7, roof_y, 3.0, 0.3),
        k.deflector(board_x, board_y, 1.6, side * -30),
    ]


def portals(n, rng):
    w = tier(n, 45, 54, 1.7, 1.35)
    side = 1 if n % 2 else -1
    x, y = side * 1.9, tier(n, 45, 54, 0.6, 1.6)
    # Walled on the throw's side, up to the ceiling: only the exit reaches it.
    inner = x - side * (w / 2 + 0.35)
    return placed_box(n, x, y, w) + [
        k.wall(inner, (y - 1.0 + CEILING_Y) / 2, 0.3, CEILING_Y - y + 1.0),
    ] + k.portal((-side * 1.8, tier(n, 45, 54, 0.2, 1.2)), (x, y + k.BOX_H + 1.3))


def mixes(n, rng):
    kind = (n - 55) % 5
    maker = [walls, buttons, fans, deflectors, portals][kind]
    base = {walls: 12, buttons: 20, fans: 30, deflectors: 40, portals: 50}[maker]
    parts = maker(base + (n % 2), rng)
    # The narrowest boxes of all.
    return parts


CURVE = [(1, 6, None), (7, 14, walls), (15, 24, buttons), (25, 34, fans), (35, 44, deflectors),
         (45, 54, portals), (55, 64, mixes)]
COUNT = 24  # the levels with a stored winning throw so far; the curve runs on to 64


def level(n):
    k.reset_names()
    rng = random.Random(n)
    for first, last, maker in CURVE:
        if first <= n <= last:
            parts = box_alone(n) if maker is None else maker(n, rng)
            break
    flat = []
    for p in parts:
        flat.extend(p if isinstance(p, list) else [p])
    return obj(f"Level {n}", [0, 0, 0], children=flat,
               comment=f"Box-throw level {n}. Written by tools/boxmode/make_box_game.py.")
