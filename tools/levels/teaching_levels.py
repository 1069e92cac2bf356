"""Levels 13 to 60, laid out by hand: the gadgets come in one at a time.

Each gadget gets a first level where it is plain to see and to use, with a
hint of its own in the HUD's info panel, then a level or two that put it
together with what came before. The order: bounce pad, teleporter, sliding,
swinging and spinning scenery, push switch (with a fan and a cannon held by
it), fan, bubble, magnet, flipper, laser, bomb, cannon, level border; the last
levels mix them.

`FIRST_LEVEL` names the teaching level of each gadget; the generator draws a
gadget only from there on.
"""
from level_kit import *  # noqa: F401,F403

G = GROUND_TOP

FIRST_LEVEL = {
    "bounce_pad": 13, "teleporter": 16, "moving_platform": 19, "swinger": 21, "spinner": 23,
    "push_switch": 25, "fan": 28, "bubble": 31, "magnet": 34, "flipper": 37, "laser": 40,
    "bomb": 44, "cannon": 47, "level_border": 51,
}


def top_of(y, thickness=0.3):
    return y + thickness / 2


# --- bounce pads ---------------------------------------------------------------------

def level_13():
    """A bounce pad throws the ball back up: bounce it onto the high plank."""
    return with_hint(frame(), "hint.bounce_pad") + [
        # Well clear of the wall: a ball between the pad and a wall close
        # beside it was thrown from one to the other for as long as one waited.
        bounce_pad(-0.9),
        block(1.5, -2.6, 0.4, 4.0),
        plank(2.6, -0.6, width=1.4), pin(2.2, -0.45), pin(2.9, -0.45),
    ]


def level_14():
    """Pads under hanging pins: the way up goes through the pad."""
    return frame() + [
        bounce_pad(0.6),
        block(1.4, 0.9, 3.6, 0.3),
        chained_pin(1.6, 0.75, links=2), hinged_pin(2.6, 0.75),
        pin(2.8, G),
    ]


def level_15():
    """Two pads, two heights: one pin on a tower, two in the pit beside it."""
    return frame(pool=(1.8, 3.0)) + [
        bounce_pad(-0.2), bounce_pad(1.2),
        block(0.5, -3.8, 0.4, 1.6),
        plank(2.4, -1.4, width=1.4), pin(2.1, -1.25), pin(2.7, -1.25),
        held_pin(2.4, 1.6),
    ]


# --- teleporters --------------------------------------------------------------------

def level_16():
    """Into the violet ring, out of the other: the pins sit in a closed box."""
    return with_hint(frame(), "hint.teleporter") + [
        teleporter((0.0, -1.0), (2.3, -2.6), a_turn=-60, b_turn=-90),
        block(1.2, -3.2, 0.3, 2.8), block(2.35, -1.65, 2.3, 0.3),
        pin(1.9, G), pin(2.7, G),
    ]


def level_17():
    """The exit points down: drop in on the pins from above."""
    return frame() + [
        teleporter((-0.4, 0.8), (2.2, 1.8), a_turn=-90, b_turn=180),
        block(0.9, -2.4, 0.3, 4.4),
        plank(2.2, -2.2, width=1.8), pin(1.7, -2.05), pin(2.7, -2.05),
        pin(2.4, G), pin(1.7, G),
    ]


def level_18():
    """Two pairs of rings and a pad: each leads somewhere else."""
    return frame() + [
        teleporter((-0.6, 1.2), (2.8, -2.6), a_turn=-90, b_turn=90, tint=0),
        teleporter((0.4, -3.2), (1.6, 2.0), a_turn=0, b_turn=-100, tint=1),
        ledge(0.4, -3.9, width=0.8),
        block(1.6, -3.0, 0.3, 3.2),
        pin(2.2, G), pin(2.6, G),
        plank(2.6, 0.7, width=1.2), pin(2.6, 0.85),
    ]


# --- moving scenery ------------------------------------------------------------------

def level_19():
    """A plank that slides: shoot when its pins come your way."""
    return with_hint(frame(), "hint.moving_platform") + [
        moving_platform(0.6, -0.8, pins=(-0.5, 0.0, 0.5)),
    ]


def level_20():
    """Two sliding planks out of step, one over the other."""
    return frame() + [
        moving_platform(0.3, -2.4, pins=(-0.4, 0.4), start_after=1.0),
        moving_platform(0.8, 0.6, pins=(-0.4, 0.4), start_after=3.0),
        block(2.9, -3.6, 0.3, 2.0),
    ]


def level_21():
    """A swinging plank carries its pin up and down across the sky; two more wait apart."""
    return with_hint(frame(), "hint.swinger") + [
        swinger(0.8, -2.6, (2.2, 1.2), speed=0.7, pins=(0.0,)),
        block(2.5, -3.8, 0.3, 1.6), pin(3.0, G),
        hinged_pin(2.9, 2.2),
    ]


def level_22():
    """A swinging plank over a sliding one."""
    return frame() + [
        swinger(2.4, 1.4, (0.2, 1.4), speed=0.6, pins=(0.0,)),
        moving_platform(0.0, -2.0, pins=(-0.4, 0.4)),
        hinged_pin(2.8, 0.2),
    ]


def level_23():
    """A spinning triangle guards the pins: slip past its bars."""
    return with_hint(frame(), "hint.spinner") + [
        spinner(0.6, -1.2, speed=50),
        plank(2.3, -1.4, width=1.6), pin(1.8, -1.25), pin(2.8, -1.25),
        hinged_pin(0.2, 2.2),
        block(2.5, -3.8, 0.3, 1.6), pin(3.0, G),
    ]


def level_24():
    """Two triangles turning opposite ways, a pin on a sliding plank behind them."""
    return frame() + [
        spinner(0.2, -0.4, speed=60), spinner(1.6, -2.6, speed=-45),
        moving_platform(0.9, 1.4, pins=(0.0,)),
        pin(2.8, G), pin(2.2, G),
    ]


# --- push switches -------------------------------------------------------------------

def level_25():
    """A push switch takes the wall away: press it, then knock the pins."""
    return with_hint(frame(), "hint.push_switch") + [
        block(1.3, -3.0, 0.35, 3.2, name="Gate"), push_switch(1.3, -1.4, "Gate", "objDisappear"),
        block(2.55, -1.25, 1.65, 0.3),
        pin(2.0, G), pin(2.6, G),
    ]


def level_26():
    """The switch starts a fan that blows the pins off their shelf."""
    return frame() + [
        block(3.15, 1.2, 0.3, 1.2), push_switch(2.81, 1.2, "Fan", "fanStart", angle=90),
        fan(2.4, G, name="Fan"),
        ledge(2.4, -1.8, width=1.0), pin(2.15, -1.675), pin(2.65, -1.675),
        block(1.75, -2.6, 0.3, 4.0), block(2.55, -0.45, 1.9, 0.3),
        hinged_pin(0.2, 2.2),
    ]


def level_27():
    """The switch wakes a cannon that clears the shelf for you."""
    return frame() + [
        push_switch(0.3, G, "Cannon", "cannonStart"),
        plank(0.9, -0.6, width=1.2), cannon(0.7, -0.45, interval=1.2, name="Cannon"),
        plank(2.6, 0.0, width=1.2), pin(2.3, 0.15), pin(2.9, 0.15),
        block(1.6, -3.0, 0.3, 3.2),
        pin(2.6, G),
    ]


# --- fans ----------------------------------------------------------------------------

def level_28():
    """A fan floats the ball: shoot into its air and up the chimney to the hanging pin."""
    return with_hint(frame(), "hint.fan") + [
        fan(1.4, G),
        block(0.85, -1.3, 0.3, 3.4), block(1.95, -1.9, 0.3, 4.6),
        block(1.4, 0.55, 1.4, 0.3),
        hinged_pin(1.4, 0.4),
        pin(2.9, G),
    ]


def level_29():
    """A fan beside a bounce pad; pins over both."""
    return frame() + [
        bounce_pad(-0.7), fan(2.0, G),  # the pad clear of the fan's foot, which would throw the ball back
        plank(1.0, -0.3, width=1.2), pin(0.7, -0.15), pin(1.3, -0.15),
        chained_pin(2.6, 1.8, links=2),
    ]


def level_30():
    """The switch turns the fan off, and the ball can drop in on the pins beside it."""
    return frame() + [
        fan(1.7, G, name="Fan"),
        push_switch(0.4, G, "Fan", "fanStop"),
        block(2.75, -2.9, 1.3, 0.3),
        pin(2.4, G), pin(3.0, G),
        plank(0.6, -0.8, width=1.4), pin(0.6, -0.65),
    ]


# --- bubbles -------------------------------------------------------------------------

def level_31():
    """A bubble catches the ball and floats it up: tap it to let go."""
    return with_hint(frame(), "hint.bubble") + [
        bubble(0.4, -2.2),
        plank(1.8, 0.8, width=2.4), pin(1.0, 0.95), pin(1.8, 0.95), pin(2.6, 0.95),
        block(1.0, -2.8, 0.3, 3.2),
        block(2.5, -4.0, 0.3, 1.2), pin(2.95, G),
    ]


def level_32():
    """Up with the bubble, over the wall, and down on the pins."""
    return frame() + [
        bubble(0.0, -2.8),
        block(0.9, -2.4, 0.3, 4.4),
        pin(1.6, G), pin(2.3, G), pin(3.0, G),
    ]


def level_33():
    """Two bubbles and a fan: float, fall, float again."""
    return frame() + [
        bubble(-0.4, -1.6), bubble(1.9, -3.4),
        fan(2.9, G),
        plank(1.4, 1.2, width=1.4), pin(1.1, 1.35), pin(1.7, 1.35),
        pin(1.9, G),
    ]


# --- magnets -------------------------------------------------------------------------

def level_34():
    """A magnet pulls the ball to itself: let it bend the shot into the pins."""
    return with_hint(frame(), "hint.magnet") + [
        magnet(2.4, 2.2),
        hinged_pin(0.9, 1.4),
        plank(1.4, -1.4, width=1.4), pin(1.0, -1.25), pin(1.8, -1.25),
    ]


def level_35():
    """Keep clear of the magnet on the way to the pins behind it."""
    return frame() + [
        magnet(0.0, 1.6),
        plank(2.3, -1.2, width=1.8), pin(1.8, -1.05), pin(2.3, -1.05), pin(2.8, -1.05),
        bounce_pad(1.0),
    ]


def level_36():
    """A magnet over a bubble: float up into its pull."""
    return frame() + [
        bubble(0.6, -2.6), magnet(2.0, 1.6, angle=45),
        chained_pin(0.2, 1.9, links=2),
        plank(2.6, -1.4, width=1.2), pin(2.3, -1.25), pin(2.9, -1.25),
    ]


# --- flippers ------------------------------------------------------------------------

def level_37():
    """A flipper: land the ball on it and tap to kick it up to the pins."""
    return with_hint(frame(), "hint.flipper") + [
        flipper(0.2, -3.2),
        block(1.9, -3.2, 0.3, 2.8),
        plank(2.0, 0.6, width=2.2), pin(1.2, 0.75), pin(2.0, 0.75), pin(2.8, 0.75),
        pin(2.8, G),
    ]


def level_38():
    """A flipper under a bubble: catch, burst, kick."""
    return frame() + [
        flipper(0.6, -2.6), bubble(0.4, -0.4),
        ledge(0.4, -2.8, width=0.8),
        held_pin(2.0, 1.8), held_pin(2.8, 1.0),
        pin(2.6, G), hinged_pin(-0.4, 2.2),
    ]


def level_39():
    """Two flippers, one over the other, and a sliding plank."""
    return frame() + [
        flipper(-0.4, -3.6), flipper(1.4, -1.4),
        ledge(1.6, -1.7, width=1.0),
        moving_platform(0.2, 1.0, pins=(0.0, 0.5)),
        pin(2.8, G),
    ]


# --- lasers --------------------------------------------------------------------------

def level_40():
    """A laser ends the shot; it blinks, so shoot while it is off."""
    return with_hint(frame(), "hint.laser") + [
        laser(0.3, -1.2, angle=-90, start_after=1.5, every=1.0),
        block(1.2, -1.2, 0.3, 0.3),
        pin(1.6, G), pin(2.3, G), pin(3.0, G),
        plank(2.4, -2.0, width=1.6), pin(2.4, -1.85),
    ]


def level_41():
    """A laser knocks out the pins it touches too: drop them into it."""
    return frame() + [
        laser(-0.2, -3.4, angle=0, blinking=False),
        plank(1.6, -1.6, width=2.4), pin(0.8, -1.45), pin(1.6, -1.45), pin(2.4, -1.45),
        hinged_pin(2.9, 1.4),
    ]


def level_42():
    """Two lasers out of step over a sliding plank."""
    return frame() + [
        laser(-0.4, 0.4, angle=0, start_after=1.5, every=1.0),
        laser(-0.4, -1.4, angle=0, start_after=2.0, every=1.0),
        moving_platform(0.6, -3.0, pins=(-0.4, 0.4)),
        hinged_pin(3.0, 1.6),
    ]


def level_43():
    """A laser gate, a pad and a teleporter."""
    return frame() + [
        laser(1.0, 1.8, angle=-90, start_after=1.5, every=1.5),
        teleporter((-0.6, 0.0), (1.9, 1.8), a_turn=-70, b_turn=-90),
        bounce_pad(1.0),
        plank(2.8, -1.0, width=1.0), pin(2.8, -0.85),
        pin(2.2, G),
    ]


# --- bombs ---------------------------------------------------------------------------

def level_44():
    """A bomb loses the level if the ball touches it: go round it."""
    return with_hint(frame(), "hint.bomb") + [
        bomb(0.8, -1.4), ledge(0.8, -1.825, width=0.6),
        plank(2.3, -1.8, width=1.8), pin(1.8, -1.65), pin(2.8, -1.65),
        pin(2.3, G),
    ]


def level_45():
    """Pins beside bombs: a knocked pin that strikes a bomb sets it off too."""
    return frame() + [
        plank(1.8, -2.0, width=2.6), pin(0.8, -1.85), pin(2.8, -1.85),
        bomb(1.8, -1.54),
        chained_pin(1.8, 1.6, links=2),
    ]


def level_46():
    """Bombs on a swinging plank and a magnet to keep clear of."""
    return frame() + [
        swinger(1.0, -1.0, (2.2, -1.0), speed=0.6),
        bomb(2.2, 0.2), magnet(-0.4, 2.4),
        plank(2.4, -2.8, width=1.6), pin(2.0, -2.65), pin(2.8, -2.65),
        hinged_pin(1.6, 1.6),
    ]


# --- cannons -------------------------------------------------------------------------

def level_47():
    """A cannon fires on its own: its balls knock whatever they meet, your ball too."""
    return with_hint(frame(), "hint.cannon") + [
        plank(2.7, 1.2, width=1.0), cannon(2.8, 1.35, left=True, interval=2.0),
        plank(1.4, -2.4, width=1.8), pin(0.9, -2.25), pin(1.9, -2.25),
        block(2.8, -3.4, 0.3, 2.4),
        hinged_pin(-0.2, 2.2),
    ]


def level_48():
    """The switch wakes the cannon shut in with the pins."""
    return frame() + [
        block(3.15, 1.6, 0.3, 1.2), push_switch(2.81, 1.6, "Cannon", "cannonStart", angle=90),
        block(1.2, -3.3, 0.3, 2.6), block(2.3, -1.85, 2.1, 0.3),
        cannon(1.6, G, interval=1.0, power=40, name="Cannon"),
        pin(2.5, G), pin(3.0, G),
        hinged_pin(0.4, 1.8),
    ]


def level_49():
    """Cannon fire across a sliding plank."""
    return frame() + [
        plank(-0.2, 1.8, width=1.0), cannon(-0.3, 1.95, interval=2.5),
        moving_platform(0.4, -1.8, pins=(-0.4, 0.4)),
        block(2.4, -4.0, 0.3, 1.2), pin(2.9, G),
        hinged_pin(2.6, 2.2),
    ]


def level_50():
    """A switch, a cannon, a fan and a bubble."""
    return frame() + [
        push_switch(1.6, G, "Cannon", "cannonStart"),
        plank(-0.2, 0.4, width=1.0), cannon(-0.3, 0.55, interval=1.5, power=70, name="Cannon"),
        fan(2.8, G), bubble(0.4, -2.4),
        plank(2.0, 1.4, width=1.4), pin(1.7, 1.55), pin(2.3, 1.55),
    ]


# --- level border --------------------------------------------------------------------

def level_51():
    """The border removes what leaves the field: knock the pins off the top."""
    return with_hint(with_border(frame()), "hint.border") + [
        plank(2.2, 0.6, width=2.2), pin(1.4, 0.75), pin(2.2, 0.75), pin(3.0, 0.75),
        block(2.4, -3.9, 0.3, 1.4), pin(2.95, G),
        hinged_pin(-0.5, 1.6),
    ]


def level_52():
    """Knocked out of the field over the far side, past a laser."""
    return with_border(frame()) + [
        laser(1.8, -2.8, angle=90, blinking=False),
        plank(2.6, -1.4, width=1.4), pin(2.3, -1.25), pin(2.9, -1.25),
        held_pin(0.8, 1.4),
    ]


def level_53():
    """Border, cannon and switch: the cannon's balls are gone once they leave."""
    return with_border(frame()) + [
        push_switch(2.8, G, "Cannon", "cannonStart"),
        plank(0.1, -0.6, width=1.0), cannon(0.0, -0.45, interval=1.0, name="Cannon"),
        plank(2.1, 0.4, width=1.8), pin(1.6, 0.55), pin(2.6, 0.55),
        block(2.0, -3.6, 0.3, 2.0), pin(1.4, G),
    ]


# --- mixed ---------------------------------------------------------------------------

def level_54():
    """Pad, rings and a spinning triangle."""
    return frame() + [
        bounce_pad(0.0),
        teleporter((0.0, 1.0), (2.6, -2.6), a_turn=-30, b_turn=90),
        spinner(1.4, -1.2, speed=40),
        pin(1.6, G), pin(2.0, G),
        plank(2.6, 1.0, width=1.2), pin(2.6, 1.15),
    ]


def level_55():
    """A bubble, a magnet, a laser gate."""
    return frame() + [
        bubble(0.0, -3.0), magnet(0.4, 2.2),
        laser(1.0, -1.0, angle=0, start_after=1.5, every=1.2),
        hinged_pin(2.2, 1.8), hinged_pin(2.8, 0.8),
        pin(2.8, G),
    ]


def level_56():
    """A flipper, a fan and a bomb between them."""
    return frame() + [
        flipper(-0.2, -3.4), fan(2.8, G),
        bomb(1.4, -3.6), ledge(1.4, -4.0, width=0.5),
        plank(1.8, 0.2, width=1.8), pin(1.3, 0.35), pin(2.3, 0.35),
        chained_pin(2.8, 2.2, links=2),
    ]


def level_57():
    """One switch takes the gate away, the other starts the fan under the shelf."""
    return frame() + [
        push_switch(0.0, G, "Gate", "objDisappear"),
        block(1.0, -3.0, 0.3, 3.2, name="Gate"),
        ledge(0.2, -0.9, width=0.8), push_switch(0.2, -0.775, "Fan", "fanStart"),
        fan(2.9, G, name="Fan"),
        ledge(2.9, -2.0, width=0.6), pin(2.9, -1.875),
        pin(1.6, G), pin(2.2, G),
    ]


def level_58():
    """Sliding, swinging and spinning: one shot at a time."""
    return frame() + [
        moving_platform(0.0, -2.6, pins=(0.0,)),
        swinger(2.6, -0.4, (1.0, 1.2), speed=0.5, pins=(0.0,)),
        spinner(0.6, 0.4, speed=-70),
        teleport_pin((2.4, -3.2), (2.8, 1.8), interval=2.0),
    ]


def level_59():
    """Everything that catches the ball: bubble, magnet, fan and rings."""
    return with_border(frame()) + [
        bubble(-0.2, -2.2), fan(1.4, G), magnet(2.8, 0.4, angle=90),
        teleporter((0.6, 1.6), (2.6, -2.4), a_turn=-90, b_turn=90),
        plank(1.6, 0.6, width=1.0), pin(1.6, 0.75),
        pin(2.4, G), pin(2.9, G),
        hinged_pin(0.6, 0.2),
    ]


def level_60():
    """The gadgets together: pad, rings, laser, bomb, flipper, switch and cannon."""
    return with_border(frame()) + [
        bounce_pad(-0.4), flipper(0.8, -3.4),
        laser(1.6, -0.6, angle=0, start_after=1.5, every=1.0),
        bomb(2.4, -3.9),
        push_switch(2.9, -1.3, "Cannon", "cannonStart"), ledge(2.9, -1.6, width=0.6),
        plank(0.2, 1.6, width=1.0), cannon(0.1, 1.75, interval=1.5, name="Cannon"),
        plank(2.4, 1.0, width=1.4), pin(2.1, 1.15), pin(2.7, 1.15),
        held_pin(1.4, 2.0),
        pin(1.6, G),
    ]


# Measured adjustments that keep a level from being won by a plain pull made
# with every ball (see tools/levels/difficulty.py): fewer balls, or everything
# but the frame moved sideways by `shift`.
TUNING = {20: {"shift": -0.3}, 25: {"shift": 0.6}, 22: {"shift": 0.15}, 24: {"shift": 0.3}, 29: {"shift": 0.15}, 32: {"shift": 0.15},
          38: {"shift": -0.15}, 49: {"shift": 0.15}, 53: {"shift": 0.15}, 54: {"shift": 0.45},
          56: {"shift": -0.3}, 57: {"shift": -0.45}}

# Pieces moved a little where every winning shot hung on a hair (a win that
# no longer holds with its pulls 1 % longer or shorter, turned 1°, or 2
# frames late; see docs/levels.md): level -> {name: (dx, dy)}.
NUDGES = {23: {"Pin 4": (-0.2, 0.0)},
           31: {"Pin 4": (0.2, 0.0)},
           42: {"Laser 1": (-0.2, 0.0)},
           45: {"Pin 2": (-0.2, 0.0)},
           51: {"Pin 2": (0.2, 0.0)},
           52: {"Pin 3": (0.2, 0.0)}}

FRAME_NAMES = {"Main Camera", "Backdrop", "Play Area", "Border", "GameManager", "Sling", "Ball", "LevelHud", "Kerb -1",
               "Kerb 1", "Ground", "Ground Left", "Ground Right", "Down", "Down Floor", "Earth"}


def tuned(parts, balls=None, shift=0.0, nudge=None):
    return nudged(_tuned(parts, balls, shift), nudge)


def _tuned(parts, balls=None, shift=0.0):
    out = []
    for p in parts:
        if isinstance(p, list):
            out.append(_tuned(p, None, shift))
            continue
        p = dict(p)
        name = p.get("name", p.get("template"))
        if name == "GameManager" and balls:
            p["components"] = [dict(c, noOfBalls=balls) if c["type"] == "GameManagerNew" else c
                               for c in p["components"]]
        elif name not in FRAME_NAMES and shift:
            x, y = (p.get("position") or [0, 0])[:2]
            p["position"] = [round(x + shift, 4), y] + list(p.get("position", [])[2:])
        out.append(p)
    return out


def _level(n):
    build = globals()[f"level_{n}"]

    def made():
        return tuned(build(), **TUNING.get(n, {}), nudge=NUDGES.get(n))
    made.__doc__ = build.__doc__
    return made


LEVELS = {str(n): _level(n) for n in range(13, 61)}
