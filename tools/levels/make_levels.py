"""Writes the pin-game level scenes from their layouts (see level_kit.py)."""
from level_kit import *  # noqa: F401,F403


def level_1():
    return frame(balls=3, pool=(0.2, 1.4)) + [
        plank(1.9, -1.7, width=1.8),
        pin(1.4, -1.55), pin(2.4, -1.55),
        hinged_pin(0.9, 1.7),
        chained_pin(2.5, 4.6, links=2),
        teleport_pin((-0.5, 0.4), (2.2, 0.4)),
        riding_pin(0.0, 3.0, travel=1.0, speed=1.0),
    ]


LEVELS = {"1": level_1}

if __name__ == "__main__":
    for name, build in LEVELS.items():
        print(write_scene(name, build()))
