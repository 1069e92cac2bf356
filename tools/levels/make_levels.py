"""Writes the pin-game level scenes and the build list.

Levels 1 to 12 are laid out by hand, each bringing in one idea, and so are
13 to 60 (teaching_levels.py), which bring in the gadgets; the rest come from
level_generator.py. Run from anywhere: python3 tools/levels/make_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_kit import *  # noqa: F401,F403,E402
import level_generator  # noqa: E402
import teaching_levels  # noqa: E402

G = GROUND_TOP


def level_1():
    """The first look: a pin of every kind, gently placed."""
    return frame(balls=3, pool=(0.9, 2.1)) + [
        plank(1.5, -2.3, width=2.0),
        pin(0.9, -2.15), pin(2.1, -2.15),
        riding_pin(0.0, -0.8, travel=0.3, speed=0.5, width=0.8),
        teleport_pin((1.3, -0.5), (2.7, 0.3)),
        hinged_pin(0.8, 1.9),
        chained_pin(2.2, 2.6, links=2),
    ]


def level_2():
    """Standing pins: three in a row on the grass."""
    return frame() + [pin(0.6, G), pin(1.4, G), pin(2.2, G)]


def level_3():
    """Standing pins up on a plank."""
    return frame() + [plank(1.5, -1.6, width=2.4), pin(0.7, -1.45), pin(1.5, -1.45), pin(2.3, -1.45)]


def level_4():
    """Two heights: a low plank and a high one."""
    return frame() + [
        plank(0.6, -2.6, width=1.6), pin(0.2, -2.45), pin(1.0, -2.45),
        plank(2.3, 0.2, width=1.6), pin(1.9, 0.35), pin(2.7, 0.35),
    ]


def level_5():
    """Pins on holders: touch a holder or its pin and both drop."""
    return frame() + [held_pin(0.5, 0.4), held_pin(1.5, 1.1), held_pin(2.5, 1.8)]


def level_6():
    """Holders over a plank: what drops from them knocks the pins below."""
    return frame() + [
        plank(1.6, -2.8, width=2.6), pin(0.6, -2.65), pin(2.6, -2.65),
        held_pin(0.6, 0.2), held_pin(1.6, 1.4), held_pin(2.6, 0.6),
    ]


def level_7():
    """Chained pins swing when the ball brushes them."""
    return frame() + [chained_pin(0.6, 2.0, links=2), chained_pin(1.6, 2.3, links=3), chained_pin(2.6, 2.6, links=4)]


def level_8():
    """A teleporting pin: watch where it is before you shoot."""
    return frame() + [
        teleport_pin((0.6, -1.0), (2.4, 1.0), interval=2.0),
        plank(1.5, -3.4, width=2.0), pin(1.1, -3.25), pin(1.9, -3.25),
    ]


def level_9():
    """Two teleporting pins that swap places out of step."""
    return frame() + [
        teleport_pin((0.4, -1.6), (2.4, -1.6), interval=1.5),
        teleport_pin((1.4, 1.0), (2.6, 1.8), interval=2.5),
    ]


def level_10():
    """Riding pins: one lift rises and sinks, the other swings from side to side."""
    return frame() + [riding_pin(0.8, -1.0, travel=0.5, speed=0.6),
                      riding_pin(1.8, 1.2, travel=0.6, speed=0.5, across=True)]


def level_11():
    """Into the water: pins over the pool are out as soon as they fall in."""
    return frame(pool=(0.0, 2.2)) + [
        plank(1.1, -2.2, width=1.6), pin(0.7, -2.05), pin(1.5, -2.05),
        chained_pin(2.6, 2.4, links=3),
        hinged_pin(1.0, 1.2),
    ]


def level_12():
    """Everything learnt so far in one level."""
    return frame(pool=(0.4, 1.6)) + [
        plank(2.3, -2.4, width=1.4), pin(2.0, -2.25), pin(2.6, -2.25),
        hinged_pin(0.4, 0.4),
        chained_pin(1.6, 2.4, links=2),
        teleport_pin((-0.2, -1.4), (1.2, -1.4), interval=2.0),
        riding_pin(2.6, 0.6, travel=0.3, speed=0.5),
    ]


HAND_MADE = {str(i): globals()[f"level_{i}"] for i in range(1, 13)}
HAND_MADE.update(teaching_levels.LEVELS)
LEVEL_COUNT = 250


def main():
    for name, build in HAND_MADE.items():
        write_scene(name, build(), comment=build.__doc__)
    variants = level_generator.load_variants()
    for n in range(len(HAND_MADE) + 1, LEVEL_COUNT + 1):
        write_scene(str(n), level_generator.layout(n, variants.get(str(n), 0)),
                    comment=f"Generated: level_generator.layout({n}, {variants.get(str(n), 0)}).")
    # Build index 2 holds the box-throw mode's help screen (written by
    # tools/boxmode/make_boxmode_scenes.py), so that level N stays at N + 2;
    # the mode's other scenes follow the levels.
    names = ["MainMenu", "LevelSelection", "Help"] + [str(n) for n in range(1, LEVEL_COUNT + 1)] + ["Menu", "Game"]
    with open(os.path.join(DATA, "scenes", "build.json"), "w") as f:
        json.dump({"scenes": names}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
