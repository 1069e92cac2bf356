#!/usr/bin/env python3
"""Synthesises the sounds of the pin game's machines into data/sounds/: the
laser's burn, the bomb's blast, the cannon's shot and the push switch.

Run:  python3 tools/sounds/make_machine_sounds.py

Uses the helpers of make_sounds.py (same format: 16-bit mono 44100 Hz, fixed
seeds, so the output is reproducible byte for byte).
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import (SR, TAU, add, biquad, fade, modal, noise, normalize,  # noqa: E402
                         onepole_lp, remove_dc, sweep_bp, write, zeros)


def make_laser_zap():
    """A short electric sizzle: a buzzing saw falling in pitch over crackle."""
    rnd = random.Random(1101)
    dur = 0.4
    n = int(dur * SR)
    y = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = 900 * math.exp(-t / 0.25) + 180
        ph += f / SR
        saw = 2 * (ph - math.floor(ph)) - 1
        y[i] = saw * math.exp(-t / 0.14) * (0.7 + 0.3 * math.sin(TAU * 55 * t))
    y = biquad(y, "lp", 4200)
    crackle = noise(n, rnd)
    for i in range(n):
        crackle[i] *= (1 if rnd.random() < 0.08 else 0.15) * math.exp(-i / SR / 0.12)
    add(y, biquad(crackle, "hp", 3000), 0, 0.5)
    write("laser_zap.wav", fade(normalize(remove_dc(y), 0.55), 0.002, 0.05))


def make_explosion():
    """A deep boom: a falling thump under a burst of rumbling noise."""
    rnd = random.Random(1202)
    dur = 1.4
    n = int(dur * SR)
    y = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = 38 + 90 * math.exp(-t / 0.07)
        ph += TAU * f / SR
        y[i] = math.sin(ph) * math.exp(-t / 0.35)
    rumble = noise(n, rnd)
    for i in range(n):
        t = i / SR
        rumble[i] *= math.exp(-t / 0.45) * (1 - math.exp(-t / 0.004))
    rumble = onepole_lp(onepole_lp(rumble, 900), 1400)
    add(y, normalize(rumble, 1.0), 0, 0.9)
    crack = biquad(noise(int(0.05 * SR), rnd), "hp", 1500)
    add(y, fade(crack, 0.0005, 0.04), 0, 0.35)
    write("explosion.wav", fade(normalize(remove_dc(y), 0.85), 0.001, 0.2))


def make_cannon_shot():
    """A hollow boom with a puff of air: bigger than a click, smaller than the bomb."""
    rnd = random.Random(1303)
    y = modal([(95, 1.0, 0.12), (160, 0.5, 0.07), (310, 0.2, 0.03)], 0.6, attack=0.002)
    puff = noise(int(0.35 * SR), rnd)
    puff = sweep_bp(puff, 1800, 300, 1.2)
    for i in range(len(puff)):
        puff[i] *= math.exp(-i / SR / 0.09)
    add(y, normalize(puff, 1.0), 0, 0.6)
    write("cannon_shot.wav", fade(normalize(remove_dc(y), 0.75), 0.001, 0.08))


def make_switch_press():
    """A push switch going down: a soft knock, then the catch's click."""
    rnd = random.Random(1404)
    y = zeros(0.22)
    add(y, modal([(420, 0.9, 0.03), (760, 0.4, 0.018)], 0.12, attack=0.001))
    add(y, modal([(2400, 0.6, 0.006), (3900, 0.3, 0.004)], 0.05), int(0.055 * SR))
    add(y, biquad(noise(int(0.003 * SR), rnd), "hp", 2800), int(0.055 * SR), 0.3)
    write("switch_press.wav", fade(normalize(remove_dc(y), 0.6), 0.0005, 0.02))


def main():
    make_laser_zap()
    make_explosion()
    make_cannon_shot()
    make_switch_press()


if __name__ == "__main__":
    main()
