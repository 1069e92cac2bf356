#!/usr/bin/env python3
"""Synthesises the sounds of the box-throw mode into data/sounds/boxmode/:
the ball's soft bounce, its knock on the box, the win chime, the portal's
shimmer, the throw's whoosh and the menu click.

Run:  python3 tools/sounds/make_boxmode_sounds.py

Uses the helpers of make_sounds.py (same format: 16-bit mono 44100 Hz, fixed
seeds, so the output is reproducible byte for byte).
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds  # noqa: E402
from make_sounds import (SR, TAU, add, biquad, fade, modal, noise, normalize,  # noqa: E402
                         onepole_lp, remove_dc, sweep_bp, write, zeros)

# make_sounds.write() saves into its module's OUT_DIR: point it at our folder.
make_sounds.OUT_DIR = os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sounds", "boxmode"))


def make_step():
    """A soft rubber-ball bounce: a low thump whose pitch drops fast, and a faint slap."""
    rnd = random.Random(2101)
    dur = 0.16
    n = int(dur * SR)
    y = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        fr = 90 + 170 * math.exp(-t / 0.018)
        ph += TAU * fr / SR
        y[i] = math.sin(ph) * math.exp(-t / 0.045)
    slap = biquad(noise(int(0.006 * SR), rnd), "bp", 1400, 0.9)
    add(y, [v * (1 - i / len(slap)) for i, v in enumerate(slap)], 0, 0.35)
    write("step.wav", fade(normalize(remove_dc(onepole_lp(y, 3500)), 0.55), 0.001, 0.04))


def make_box_hit():
    """A hollow knock on a thin wooden (cardboard-like) box: a few short low modes and a dull tap."""
    rnd = random.Random(2202)
    dur = 0.22
    y = modal([(182, 0.9, 0.05), (311, 0.55, 0.035), (463, 0.35, 0.022), (742, 0.2, 0.012),
               (1190, 0.1, 0.007)], dur, attack=0.0006)
    tap = biquad(noise(int(0.008 * SR), rnd), "lp", 1800)
    add(y, [v * (1 - i / len(tap)) for i, v in enumerate(tap)], 0, 0.6)
    # a second, smaller knock as the box's wall settles
    add(y, modal([(195, 0.25, 0.03), (330, 0.15, 0.02)], 0.1), int(0.045 * SR))
    write("box_hit.wav", fade(normalize(remove_dc(y), 0.63), 0.0008, 0.05))


def bell(freq, dur, amp=1.0, decay=0.4):
    parts = [(freq, amp, decay), (freq * 2.0, amp * 0.3, decay * 0.55),
             (freq * 3.01, amp * 0.12, decay * 0.35), (freq * 4.17, amp * 0.06, decay * 0.2)]
    return modal(parts, dur, attack=0.002)


def make_win():
    """A bright chime: G5-C6-E6-G6 rising quickly, ringing out on a C major chord with sparkles."""
    rnd = random.Random(2303)
    dur = 1.1
    y = zeros(dur)
    notes = (784.0, 1046.5, 1318.5, 1568.0)
    for k, fr in enumerate(notes):
        add(y, bell(fr, dur - k * 0.07, 0.8, 0.45), int(k * 0.07 * SR))
    for fr in (523.25, 659.25, 783.99):
        add(y, bell(fr, dur - 0.3, 0.35, 0.5), int(0.3 * SR))
    for _ in range(10):
        t0 = rnd.uniform(0.25, dur - 0.15)
        add(y, modal([(rnd.uniform(3000, 6500), rnd.uniform(0.05, 0.12), 0.03)], 0.12), int(t0 * SR))
    write("win.wav", fade(normalize(remove_dc(y), 0.7), 0.002, 0.12))


def make_magic_enter():
    """A magic shimmer: glassy partials that swirl down then up, with a breath of filtered noise."""
    rnd = random.Random(2404)
    dur = 0.6
    n = int(dur * SR)
    y = [0.0] * n
    for base, amp in ((880, 0.45), (1320, 0.3), (1760, 0.2), (2640, 0.1)):
        ph = rnd.uniform(0, TAU)
        for i in range(n):
            t = i / SR
            u = t / dur
            fr = base * (1 - 0.25 * math.sin(math.pi * u)) * (1 + 0.6 * u * u)
            ph += TAU * fr / SR
            trem = 0.6 + 0.4 * math.sin(TAU * 17 * t + base)
            env = math.sin(math.pi * u) ** 0.7
            y[i] += amp * math.sin(ph) * trem * env
    air = sweep_bp(noise(n, rnd), 600, 5000, 4.0)
    for i in range(n):
        y[i] += 0.25 * air[i] * math.sin(math.pi * i / n)
    for _ in range(12):
        t0 = rnd.uniform(0.05, dur - 0.1)
        add(y, modal([(rnd.uniform(3500, 7000), rnd.uniform(0.08, 0.18), 0.025)], 0.09), int(t0 * SR))
    write("magic_enter.wav", fade(normalize(remove_dc(y), 0.6), 0.004, 0.06))


def make_throw():
    """A quick whoosh: noise through a band-pass that sweeps up and back, loud in the middle."""
    rnd = random.Random(2505)
    dur = 0.3
    n = int(dur * SR)
    x = noise(n, rnd)
    up = sweep_bp(x, 350, 2600, 2.2)
    y = [0.0] * n
    for i in range(n):
        u = i / n
        env = (u / 0.35) ** 1.5 if u < 0.35 else math.exp(-(u - 0.35) / 0.22)
        y[i] = up[i] * env
    y = biquad(y, "hp", 180)
    write("throw.wav", fade(normalize(remove_dc(y), 0.5), 0.003, 0.05))


def make_button():
    """A short, round UI click: a soft tick and a small wooden pop."""
    rnd = random.Random(2606)
    y = modal([(1320, 0.7, 0.009), (660, 0.6, 0.016), (2650, 0.18, 0.004)], 0.08)
    hit = biquad(noise(int(0.0015 * SR), rnd), "hp", 2000)
    add(y, hit, 0, 0.3)
    write("button.wav", fade(normalize(remove_dc(y), 0.6), 0.0005, 0.015))


def main():
    os.makedirs(make_sounds.OUT_DIR, exist_ok=True)
    make_step()
    make_box_hit()
    make_win()
    make_magic_enter()
    make_throw()
    make_button()


if __name__ == "__main__":
    main()
