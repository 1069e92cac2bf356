#!/usr/bin/env python3
"""Synthesises the sounds of the bubbles, the bounce pad, the flipper and the
level border into data/sounds/, with the helpers of make_sounds.py.

Run:  python3 tools/sounds/make_gadgets_a_sounds.py

Fixed seeds, so the output is the same on every run. 16-bit mono 44100 Hz.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import (OUT_DIR, SR, TAU, add, biquad, fade, modal, noise, normalize,  # noqa: E402
                         onepole_lp, remove_dc, unit, wood_knock, write, zeros)


def glide(f_start, f_end, dur, shape=1.0, harmonics=((1, 1.0),)):
    """A tone whose pitch glides from f_start to f_end (exponentially)."""
    n = int(dur * SR)
    y = [0.0] * n
    ph = 0.0
    for i in range(n):
        u = (i / max(n - 1, 1)) ** shape
        ph += TAU * f_start * (f_end / f_start) ** u / SR
        y[i] = sum(a * math.sin(h * ph) for h, a in harmonics)
    return y


def make_bubble_in():
    """A soft wet bloop as the ball is swallowed: a low tone that rises."""
    dur = 0.3
    y = glide(180, 620, dur, 0.6, ((1, 1.0), (2, 0.18)))
    for i in range(len(y)):
        t = i / SR
        y[i] *= min(1.0, t / 0.012) * math.exp(-t / 0.11)
    # a second, smaller bloop just after
    y2 = glide(320, 900, 0.14, 0.6)
    for i in range(len(y2)):
        t = i / SR
        y2[i] *= min(1.0, t / 0.008) * math.exp(-t / 0.04)
    add(y, y2, int(0.09 * SR), 0.45)
    write("bubble_in.wav", fade(normalize(remove_dc(onepole_lp(y, 3000)), 0.6), 0.002, 0.03))


def make_bubble_pop():
    """The burst: a sharp pop, a bright ping and a short spray."""
    rnd = random.Random(707)
    dur = 0.28
    y = zeros(dur)
    pop = biquad(noise(int(0.012 * SR), rnd), "bp", 2200, 0.9)
    add(y, [v * (1 - i / len(pop)) ** 2 for i, v in enumerate(pop)], 0, 1.0)
    add(y, modal([(1250, 0.5, 0.03), (2700, 0.3, 0.018)], 0.12), int(0.002 * SR), 0.8)
    spray = unit(biquad(noise(len(y), rnd), "hp", 4000))
    for i in range(len(y)):
        t = i / SR
        y[i] += 0.12 * spray[i] * math.exp(-t / 0.05) * min(1.0, t / 0.01)
    write("bubble_pop.wav", fade(normalize(remove_dc(y), 0.62), 0.0005, 0.04))


def make_bounce():
    """The pad's spring: a boing whose pitch wobbles as the coil rings out."""
    rnd = random.Random(808)
    dur = 0.5
    n = int(dur * SR)
    y = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = 210 * (1 + 0.45 * math.exp(-t / 0.05)) * (1 + 0.06 * math.sin(TAU * 14 * t) * math.exp(-t / 0.2))
        ph += TAU * f / SR
        env = min(1.0, t / 0.004) * math.exp(-t / 0.16)
        y[i] = env * (math.sin(ph) + 0.3 * math.sin(2 * ph) + 0.12 * math.sin(3 * ph))
    y = unit(onepole_lp(y, 2400))
    # the thump of whatever landed on it
    thump = biquad(noise(int(0.02 * SR), rnd), "lp", 400)
    add(y, [v * (1 - i / len(thump)) for i, v in enumerate(thump)], 0, 2.0)
    write("bounce.wav", fade(normalize(remove_dc(y), 0.65), 0.001, 0.05))


def make_flipper():
    """The paddle's kick: a click of the hinge and a hollow wooden thwack."""
    rnd = random.Random(909)
    dur = 0.22
    y = zeros(dur)
    add(y, wood_knock(330, rnd, 1.0, dur=0.2), int(0.006 * SR))
    click = biquad(noise(int(0.003 * SR), rnd), "hp", 3000)
    add(y, click, 0, 0.6)
    whoosh = biquad(noise(int(0.12 * SR), rnd), "bp", 1200, 1.5)
    add(y, [v * math.sin(math.pi * i / len(whoosh)) for i, v in enumerate(whoosh)], 0, 0.15)
    write("flipper.wav", fade(normalize(remove_dc(y), 0.66), 0.001, 0.03))


def make_ball_out():
    """The ball leaving the field: a falling whistle that fades away."""
    dur = 0.55
    y = glide(1300, 260, dur, 1.2, ((1, 1.0), (2, 0.1)))
    for i in range(len(y)):
        t = i / SR
        y[i] *= min(1.0, t / 0.02) * (1 - t / dur) ** 1.5
    write("ball_out.wav", fade(normalize(remove_dc(y), 0.45), 0.003, 0.05))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    make_bubble_in()
    make_bubble_pop()
    make_bounce()
    make_flipper()
    make_ball_out()


if __name__ == "__main__":
    main()
