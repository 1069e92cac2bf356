"""The box-throw levels, along a designed curve (docs/boxmode.md, "The level
curve"): each gadget comes in alone, then narrower boxes and farther
placings make it harder, and the last levels put two together.

  1-6    the box alone, farther and higher, its mouth from 2.6 to 1.5 wide (the first between two walls)
  7-14   walls in the way: a post to throw over, then a roof to throw under
  15-24  push buttons: a lid over the box that the button under the ceiling lowers
  25-29  fans: the box on a tower; the fan at its foot lifts the ball over it
  30-39  deflectors: a turned board over the throw's side of a tall post glances the ball over it
  40-49  magic portals: the box walled in, the portal's exit inside the walls
  50-64  two gadgets at a time, the boxes narrower each round

From 25 on each band plays its layouts easiest first (ORDER). Every level is a template, boxmode/Level<N>, cloned by the GameController.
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
    spots = [(1.2, -1.6), (1.2, -0.6), (-1.4, 0.0), (1.8, 0.8), (-1.9, 1.2), (1.9, 1.5)]
    x, y = spots[n - 1]
    parts = placed_box(n, x, y, tier(n, 1, 6, 2.6, 1.5))
    if n == 1:
        # The first box is low and wide, off the middle so that few presses
        # lie under its shelf, between two tall walls: a throw that flies
        # long either way bounces back and drops into it.
        parts += [k.wall(3.3, 1.0, 0.3, 6.4, name=k._name("Backboard")),
                  k.wall(-3.3, 1.0, 0.3, 6.4, name=k._name("Wall"))]
    return parts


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


def fan_column_x(near_edge, side):
    """The fan's x whose air column (1 unit to its left, half a unit to its
    right) reaches `near_edge` on the `side` of it."""
    return near_edge - 0.5 if side > 0 else near_edge + 1.0


def fans(n, rng):
    """The box stands on a tower under the ceiling; the fan on a short floor
    at its foot lifts a ball thrown low over the tower and into the box."""
    w = tier(n, 25, 29, 2.0, 1.7)
    side = 1 if n % 2 else -1
    tower_in = side * 0.9                          # the tower's inner face
    column_out = -side * 0.6                       # the air column's far edge
    floor_top = -1.6
    tower_top = tier(n, 25, 29, 0.3, 1.3)
    x = tower_in + side * (tier(n, 25, 29, 0.25, 0.6) + w / 2)
    edge = side * 3.4
    return [k.crate(x, tower_top, w, n),
            k.wall(0, CEILING_Y + 0.2, 6.6, 0.3, name=k._name("Ceiling")),
            k.wall((tower_in + edge) / 2, (tower_top - 2.3) / 2, abs(edge - tower_in), tower_top + 2.3,
                   name=k._name("Tower")),
            k.wall((column_out + tower_in) / 2, floor_top - 0.15, abs(tower_in - column_out), 0.3,
                   name=k._name("Floor")),
            ] + k.fan(fan_column_x(tower_in, side), floor_top + 0.2)


def deflectors(n, rng):
    """A tall post stands between the throw and the box, and a turned board
    hangs over the throw's side of it: a throw up against the board glances
    off it over the post and down into the box."""
    w = tier(n, 30, 39, 1.7, 1.4)
    side = 1 if n % 2 else -1
    x, y = side * 2.0, tier(n, 30, 39, -1.0, 0.2)
    post_h = tier(n, 30, 39, 3.4, 4.0)
    board_y = tier(n, 30, 39, 3.2, 3.6)
    return placed_box(n, x, y, w) + [
        k.wall(0, CEILING_Y + 0.2, 6.6, 0.3, name=k._name("Ceiling")),
        k.wall(side * 0.45, -2.1 + post_h / 2, 0.35, post_h, name=k._name("Post")),
        k.deflector(-side * 0.8, board_y, 1.5, side * -25),
    ]


def portals(n, rng):
    """The box is walled in on a tower, from its foot to the ceiling; the
    ball that touches the portal's entry leaves its exit inside the walls,
    over the box. (Laid out along 45-54, played at 40-49.)"""
    n += 5
    w = tier(n, 43, 54, 1.7, 1.35)
    side = 1 if n % 2 else -1
    edge = side * 3.4
    wall_x = side * 1.0                               # the enclosure's inner face
    tower_top = tier(n, 43, 54, 0.2, 1.2)
    x = wall_x + side * (0.3 + 0.15 + w / 2)
    exit_ = (x + side * tier(n, 43, 54, 1.1, 1.4), tower_top + k.BOX_H + tier(n, 43, 54, 1.0, 1.6))
    entry = (-side * tier(n, 43, 54, 2.4, 2.8), tier(n, 43, 54, 2.2, 3.2))
    return [k.crate(x, tower_top, w, n),
            k.wall(0, CEILING_Y + 0.2, 6.6, 0.3, name=k._name("Ceiling")),
            k.wall((wall_x + edge) / 2, (tower_top - 2.3) / 2, abs(edge - wall_x), tower_top + 2.3,
                   name=k._name("Tower")),
            k.wall(wall_x + side * 0.15, (tower_top + CEILING_Y) / 2, 0.3, CEILING_Y - tower_top),
            ] + k.portal(entry, exit_, 0.4)


def _like(n, base):
    """`base`, or the level after it, so that its layout faces the way level n's does."""
    return base if base % 2 == n % 2 else base + 1


def mixes(n, rng):
    """Two gadgets at a time, in turn, their boxes narrower as the levels go:
    a lid and a post; a portal and a board; a low roof and a board; the board
    and post with the narrowest box; a portal behind a post."""
    kind = (n - 50) % 5
    side = 1 if n % 2 else -1
    step = (n - 50) // 5          # 0, 1, 2: each round a little harder
    if kind == 0:
        post_h = 1.4 + 0.3 * step
        return buttons(_like(n, 20 + 2 * step), rng) + [
            k.wall(side * 0.4, -2.1 + post_h / 2, 0.35, post_h, name=k._name("Post"))]
    if kind == 1:
        return portals(_like(n, 42 + 3 * step), rng) + [
            k.deflector(-side * 0.2, 3.0, 1.3, side * 30)]
    if kind == 2:
        return walls(_like(n, 13 + step), rng) + [
            k.deflector(-side * 0.6, 3.4, 1.4, side * -20)]
    if kind == 3:
        return deflectors(_like(n, 37 + step), rng)
    return portals(_like(n, 44 + 2 * step), rng) + [
        k.wall(-side * 0.3, -1.4, 0.35, 1.4, name=k._name("Post"))]


CURVE = [(1, 6, None), (7, 10, walls), (11, 14, walls), (15, 24, buttons), (25, 29, fans), (30, 39, deflectors),
         (40, 49, portals), (50, 64, mixes)]
COUNT = 64

# Where a band's layouts are played, easiest first by the share of the
# solver's candidates that win them (tools/boxmode/box_shares.py measures
# it): level first + i is laid out as level ORDER[first][i] was designed.
ORDER = {
    25: [25, 26, 29, 27, 28],
    30: [36, 39, 37, 35, 31, 38, 33, 34, 30, 32],
    40: [40, 44, 49, 46, 41, 45, 43, 42, 47, 48],
    50: [63, 52, 57, 53, 61, 50, 54, 58, 56, 55, 51, 60, 62, 64, 59],
}


def layout_of(n):
    for first, seq in ORDER.items():
        if first <= n < first + len(seq):
            return seq[n - first]
    return n


def parts_of(n):
    """The level's pieces, laid out as level `layout_of(n)` is designed."""
    k.reset_names()
    m = layout_of(n)
    rng = random.Random(m)
    for first, last, maker in CURVE:
        if first <= m <= last:
            return box_alone(m) if maker is None else maker(m, rng)


def level(n):
    parts = parts_of(n)
    flat = []
    for p in parts:
        flat.extend(p if isinstance(p, list) else [p])
    return obj(f"Level {n}", [0, 0, 0], children=flat,
               comment=f"Box-throw level {n}. Written by tools/boxmode/make_box_game.py.")
