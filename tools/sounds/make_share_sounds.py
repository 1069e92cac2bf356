#!/usr/bin/env python3
"""Synthesises the camera shutter of the win panel's share button into
data/sounds/shutter.wav: a quick mechanical double click over a breath of
noise.

Run:  python3 tools/sounds/make_share_sounds.py

Uses the helpers of make_sounds.py (same format: 16-bit mono 44100 Hz, fixed
seed, so the output is reproducible byte for byte).
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import SR, add, biquad, fade, noise, normalize, write, zeros  # noqa: E402


def click(rnd, length, tone, decay):
    n = int(length * SR)
    y = biquad(noise(n, rnd), "bp", tone, q=3.0)
    for i in range(n):
        y[i] *= math.exp(-i / SR / decay)
    return y


def make_shutter():
    rnd = random.Random(2404)
    y = zeros(0.22)
    add(y, click(rnd, 0.05, 3200, 0.008), 0, 1.0)
    add(y, click(rnd, 0.06, 2100, 0.012), int(0.075 * SR), 0.8)
    breath = biquad(noise(len(y), rnd), "hp", 5000)
    for i in range(len(breath)):
        t = i / SR
        breath[i] *= 0.12 * math.exp(-t / 0.06)
    add(y, breath, 0, 1.0)
    write("shutter.wav", fade(normalize(y, 0.6), 0.001, 0.03))


if __name__ == "__main__":
    make_shutter()
