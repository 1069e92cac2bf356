"""Writes bench/scenes/every_gadget.json: one pin level holding every gadget
at once, for bench/every_gadget_bench.cpp. Built from the same kit as the
shipped levels, so it costs what a real level with all of them would.

    python3 bench/scenes/make_every_gadget.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "levels"))
from level_kit import (GROUND_TOP as G, bomb, bounce_pad, block, bubble, cannon, chained_pin, fan,  # noqa: E402
                       flatten, flipper, frame, held_pin, hinged_pin, laser, ledge, magnet, moving_platform,
                       pin, plank, push_switch, riding_pin, spinner, swinger, teleport_pin, teleporter,
                       with_border)


def every_gadget():
    return with_border(frame()) + [
        bounce_pad(-0.4), flipper(0.6, -3.4),
        teleporter((0.0, 1.6), (2.6, -2.4), a_turn=-30, b_turn=90),
        magnet(-2.6, 2.8), bubble(-0.4, -1.0),
        laser(1.6, -0.6, angle=0, start_after=1.5, every=1.0),
        bomb(2.4, -3.9),
        push_switch(2.9, -1.3, "Cannon", "cannonStart"), ledge(2.9, -1.6, width=0.6),
        plank(0.2, 2.4, width=1.0), cannon(0.1, 2.55, interval=1.5, name="Cannon"),
        push_switch(-2.9, G, "Fan", "fanStart"), fan(1.2, G, name="Fan"),
        moving_platform(0.0, -2.6, pins=(0.0,)),
        swinger(2.6, 0.4, (1.0, 1.2), speed=0.5, pins=(0.0,)),
        spinner(0.6, 0.6, speed=-70),
        plank(2.4, 1.8, width=1.4), pin(2.1, 1.95), pin(2.7, 1.95),
        held_pin(1.4, 3.0), hinged_pin(-1.0, 1.8), chained_pin(-2.0, 3.6, links=2),
        teleport_pin((2.4, -3.2), (2.8, 2.8), interval=2.0),
        riding_pin(-0.6, 0.2),
        block(3.1, -3.8, 0.2, 1.2), pin(1.8, G), pin(2.2, G),
    ]


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(__file__), "every_gadget.json")
    with open(path, "w") as f:
        json.dump({"comment": "Every gadget at once (bench/scenes/make_every_gadget.py).",
                   "objects": flatten(every_gadget())}, f, indent=1)
        f.write("\n")
    print(path)
