#!/usr/bin/env python3
"""Synthesises the first sounds of Pin Sling into data/sounds/; the music is
make_music.py's, each group of gadgets has a script of its own beside this one.

Run:  python3 tools/sounds/make_sounds.py

Standard library only (wave, math, struct, random).  Every random source
uses a fixed seed, so the output is byte-for-byte reproducible.
Sound effects: 16-bit mono 44100 Hz.
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "data", "sounds"))
SR = 44100
TAU = 2 * math.pi


# ------------------------------------------------------------------ helpers
def zeros(seconds, sr=SR):
    return [0.0] * int(round(seconds * sr))


def add(dst, src, at=0, gain=1.0, wrap=False):
    """Mix src into dst starting at sample index `at`.

    With wrap=True the part running past the end continues at the start
    (used by the music loop so note tails cross the seam seamlessly)."""
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def biquad(x, kind, freq, q=0.707, sr=SR):
    """RBJ cookbook biquad: 'lp', 'hp' or 'bp' (constant peak gain)."""
    w0 = TAU * freq / sr
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def sweep_bp(x, f_start, f_end, q, sr=SR):
    """Band-pass whose centre glides exponentially (state-variable filter)."""
    y = [0.0] * len(x)
    low = band = 0.0
    n = len(x)
    for i, v in enumerate(x):
        fc = f_start * (f_end / f_start) ** (i / max(n - 1, 1))
        fq = 2 * math.sin(math.pi * min(fc, sr / 6) / sr)
        high = v - low - band / q
        band += fq * high
        low += fq * band
        y[i] = band
    return y


def onepole_lp(x, freq, sr=SR):
    a = math.exp(-TAU * freq / sr)
    y = [0.0] * len(x)
    s = 0.0
    for i, v in enumerate(x):
        s = (1 - a) * v + a * s
        y[i] = s
    return y


def noise(n, rnd):
    return [rnd.uniform(-1.0, 1.0) for _ in range(n)]


def fade(x, fin=0.003, fout=0.02, sr=SR):
    n_in = max(1, int(fin * sr))
    n_out = max(1, int(fout * sr))
    for i in range(min(n_in, len(x))):
        x[i] *= i / n_in
    for i in range(min(n_out, len(x))):
        x[len(x) - 1 - i] *= i / n_out
    return x


def normalize(x, peak):
    m = max(abs(v) for v in x) or 1.0
    g = peak / m
    return [v * g for v in x]


def unit(x):
    """Scale to RMS 1 (so layers can be mixed with explicit weights)."""
    r = math.sqrt(sum(v * v for v in x) / max(len(x), 1)) or 1.0
    return [v / r for v in x]


def remove_dc(x):
    m = sum(x) / len(x)
    return [v - m for v in x]


def write(name, x, sr=SR):
    path = os.path.join(OUT_DIR, name)
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))
    peak = max(abs(v) for v in x)
    print("%-18s %5.2f s  %5d Hz  peak %.2f (%.1f dBFS)" % (
        name, len(x) / sr, sr, peak, 20 * math.log10(peak or 1e-9)))


def modal(freqs_amps_decays, dur, sr=SR, attack=0.0008):
    """Sum of exponentially decaying sines (struck objects)."""
    n = int(dur * sr)
    y = [0.0] * n
    na = max(1, int(attack * sr))
    for fr, amp, dec in freqs_amps_decays:
        w = TAU * fr / sr
        k = math.exp(-1.0 / (dec * sr))
        e = amp
        ph = 0.0
        for i in range(n):
            y[i] += e * math.sin(ph)
            ph += w
            e *= k
            if e < 1e-5:
                break
    for i in range(min(na, n)):
        y[i] *= i / na
    return y


# ------------------------------------------------------------------ effects
def make_stretch():
    rnd = random.Random(101)
    dur = 0.42
    n = int(dur * SR)
    y = [0.0] * n
    # stick-slip clicks: getting faster as the band is pulled
    t = 0.01
    clicks = [0.0] * n
    while t < dur - 0.03:
        i = int(t * SR)
        clicks[i] += rnd.uniform(0.6, 1.0)
        rate = 38 + 95 * (t / dur) ** 1.2
        t += (1.0 / rate) * rnd.uniform(0.85, 1.15)
    body = unit(biquad(clicks, "bp", 850, 7))
    body2 = unit(biquad(clicks, "bp", 1900, 9))
    # rubbery squeak: a tone gliding up, gated by the click train
    env_c = onepole_lp([abs(v) for v in clicks], 60)
    tone = [0.0] * n
    ph = 0.0
    for i in range(n):
        tt = i / SR
        f = 260 + 260 * (tt / dur) ** 0.8
        ph += TAU * f / SR
        tone[i] = env_c[i] * (math.sin(ph) + 0.35 * math.sin(2 * ph) + 0.12 * math.sin(3 * ph))
    tone = unit(tone)
    # a little soft friction noise
    fr = unit(biquad(noise(n, rnd), "bp", 1300, 1.2))
    for i in range(n):
        tt = i / SR
        y[i] = 1.0 * body[i] + 0.45 * body2[i] + 0.6 * tone[i] + 0.12 * fr[i] * min(1, tt / 0.1)
    # overall: swell in, hold, release
    for i in range(n):
        tt = i / SR
        y[i] *= min(1.0, tt / 0.06) * (1.0 if tt < dur - 0.08 else (dur - tt) / 0.08)
    write("stretch.wav", fade(normalize(remove_dc(y), 0.68), 0.004, 0.02))


def make_release():
    rnd = random.Random(202)
    dur = 0.32
    n = int(dur * SR)
    y = [0.0] * n
    # twang: harmonic tone with a fast downward pitch bend
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = 150 * (1 + 0.9 * math.exp(-t / 0.018))
        ph += TAU * f / SR
        env = math.exp(-t / 0.085)
        s = 0.0
        for h in range(1, 7):
            s += math.sin(h * ph) / (h ** 1.3)
        y[i] = env * s
    y = unit(onepole_lp(y, 2600))
    # whoosh: swept band-passed noise
    wh = sweep_bp(noise(n, rnd), 2800, 500, 2.5)
    for i in range(n):
        t = i / SR
        e = (t / 0.035) if t < 0.035 else math.exp(-(t - 0.035) / 0.09)
        wh[i] *= e
    wh = unit(wh)
    for i in range(n):
        y[i] += 0.55 * wh[i]
    # snap transient
    click = unit(biquad(noise(int(0.006 * SR), rnd), "hp", 1500))
    add(y, [v * (1 - i / len(click)) for i, v in enumerate(click)], 0, 1.2)
    write("release.wav", fade(normalize(remove_dc(y), 0.7), 0.002, 0.03))


def wood_knock(f0, rnd, strength=1.0, dur=0.2):
    ratios = [(1.0, 1.0, 0.055), (2.61, 0.55, 0.03), (4.07, 0.35, 0.018), (5.8, 0.2, 0.012)]
    parts = [(f0 * r * rnd.uniform(0.98, 1.02), a * strength, d * rnd.uniform(0.85, 1.15))
             for r, a, d in ratios]
    # hollow body resonance lower down
    parts.append((f0 * 0.52, 0.45 * strength, 0.07))
    y = modal(parts, dur)
    hit = biquad(noise(int(0.004 * SR), rnd), "bp", 3200, 1.0)
    add(y, [v * (1 - i / len(hit)) * strength for i, v in enumerate(hit)], 0, 0.9)
    return y


def make_shatter(index, seed, f0, hits):
    rnd = random.Random(seed)
    dur = 0.34
    y = zeros(dur)
    for t, fmul, s in hits:
        k = wood_knock(f0 * fmul, rnd, s, dur=min(0.22, dur - t))
        add(y, k, int(t * SR))
    # faint rattle of debris
    rat = biquad(noise(len(y), rnd), "bp", 2500, 2.0)
    for i in range(len(y)):
        t = i / SR
        y[i] += 0.04 * rat[i] * math.exp(-t / 0.08)
    write("shatter%d.wav" % index, fade(normalize(remove_dc(y), 0.72), 0.001, 0.03))


def make_teleport():
    rnd = random.Random(303)
    dur = 0.42
    n = int(dur * SR)
    y = [0.0] * n
    # rising shimmering partials
    for base, amp in ((520, 0.5), (780, 0.35), (1170, 0.25), (1560, 0.15)):
        ph = rnd.uniform(0, TAU)
        for i in range(n):
            t = i / SR
            f = base * (1 + 1.6 * (t / dur) ** 1.5) * (1 + 0.012 * math.sin(TAU * 11 * t))
            ph += TAU * f / SR
            trem = 0.65 + 0.35 * math.sin(TAU * 24 * t)
            env = math.sin(math.pi * min(1.0, t / dur)) ** 0.8
            y[i] += amp * math.sin(ph) * trem * env
    # sparkles: tiny high pings
    for _ in range(14):
        t0 = rnd.uniform(0.0, dur - 0.08)
        f = rnd.uniform(2500, 6000)
        p = modal([(f, rnd.uniform(0.15, 0.3), 0.02)], 0.08)
        add(y, p, int(t0 * SR))
    write("teleport.wav", fade(normalize(remove_dc(y), 0.6), 0.004, 0.04))


def make_click():
    rnd = random.Random(404)
    y = modal([(1850, 0.8, 0.007), (920, 0.5, 0.012), (3600, 0.2, 0.004)], 0.07)
    hit = biquad(noise(int(0.002 * SR), rnd), "hp", 2500)
    add(y, hit, 0, 0.35)
    write("click.wav", fade(normalize(remove_dc(y), 0.6), 0.0005, 0.01))


def bell(freq, dur, amp=1.0, decay=0.35):
    parts = [(freq, amp, decay), (freq * 2, amp * 0.35, decay * 0.6),
             (freq * 3, amp * 0.12, decay * 0.4), (freq * 4.2, amp * 0.06, decay * 0.25)]
    return modal(parts, dur, attack=0.003)


def make_win():
    rnd = random.Random(505)
    dur = 1.25
    y = zeros(dur)
    C5, E5, G5, C6, E6, G6 = (midi_hz(m) for m in (72, 76, 79, 84, 88, 91))
    for t, f in ((0.0, C5), (0.1, E5), (0.2, G5), (0.3, C6), (0.42, E6)):
        add(y, bell(f, 0.5, 0.8, 0.18), int(t * SR))
    # final chord, bright and sustained
    for f, a in ((C5, 0.5), (E5, 0.45), (G5, 0.45), (C6, 0.6), (G6, 0.2)):
        add(y, bell(f, dur - 0.56, a, 0.45), int(0.56 * SR))
    # sparkle
    for _ in range(10):
        t0 = rnd.uniform(0.56, 1.0)
        add(y, modal([(rnd.uniform(3000, 6500), 0.08, 0.03)], 0.1), int(t0 * SR))
    y = onepole_lp(y, 9000)
    write("win.wav", fade(normalize(remove_dc(y), 0.72), 0.002, 0.12))


def make_lose():
    dur = 1.05
    y = zeros(dur)
    notes = ((0.0, 67, 0.2), (0.22, 66, 0.2), (0.44, 65, 0.2), (0.66, 64, 0.39))
    for t0, m, d in notes:
        n = int(d * SR)
        f0 = midi_hz(m - 12)
        ph = 0.0
        seg = [0.0] * n
        for i in range(n):
            t = i / SR
            vib = 1 + (0.012 * math.sin(TAU * 5.5 * t) if d > 0.3 else 0)
            droop = 1 - (0.03 * (t / d) if d > 0.3 else 0)
            ph += TAU * f0 * vib * droop / SR
            # soft square-ish tone: odd harmonics
            s = math.sin(ph) + math.sin(3 * ph) / 4 + math.sin(5 * ph) / 9 + 0.3 * math.sin(2 * ph)
            att = min(1.0, t / 0.015)
            rel = min(1.0, (d - t) / 0.04)
            # "wah": brighter at the start of each note
            seg[i] = s * att * rel * (0.7 + 0.3 * math.exp(-t / 0.08))
        seg = onepole_lp(seg, 1400)
        add(y, seg, int(t0 * SR))
    write("lose.wav", fade(normalize(remove_dc(y), 0.42), 0.003, 0.05))


def make_free_ball():
    dur = 0.26
    y = zeros(dur)
    for t0, m0, m1, d in ((0.0, 76, 79, 0.09), (0.09, 83, 88, 0.16)):
        n = int(d * SR)
        ph = 0.0
        seg = [0.0] * n
        for i in range(n):
            t = i / SR
            m = m0 + (m1 - m0) * min(1.0, t / 0.03)
            ph += TAU * midi_hz(m) / SR
            s = math.sin(ph) + 0.25 * math.sin(3 * ph) + 0.1 * math.sin(5 * ph)
            seg[i] = s * min(1.0, t / 0.004) * math.exp(-t / (d * 0.45))
        add(y, seg, int(t0 * SR))
    write("free_ball.wav", fade(normalize(remove_dc(y), 0.6), 0.002, 0.03))


def metal_clank(f0, rnd, strength, dur):
    ratios = ((1.0, 1.0, 0.22), (2.32, 0.7, 0.16), (4.25, 0.5, 0.1), (6.63, 0.35, 0.07),
              (9.38, 0.2, 0.045), (1.5, 0.3, 0.12))
    parts = [(f0 * r * rnd.uniform(0.99, 1.01), a * strength, d) for r, a, d in ratios]
    y = modal(parts, dur)
    hit = biquad(noise(int(0.008 * SR), rnd), "hp", 3000)
    add(y, [v * (1 - i / len(hit)) * strength for i, v in enumerate(hit)], 0, 0.8)
    return y


def make_holder_break():
    rnd = random.Random(606)
    dur = 0.55
    y = zeros(dur)
    add(y, metal_clank(410, rnd, 1.0, 0.5), 0)
    add(y, metal_clank(560, rnd, 0.45, 0.4), int(0.09 * SR))
    add(y, metal_clank(690, rnd, 0.2, 0.3), int(0.17 * SR))
    y = onepole_lp(y, 8000)
    write("holder_break.wav", fade(normalize(remove_dc(y), 0.7), 0.001, 0.06))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    make_stretch()
    make_release()
    make_shatter(1, 811, 560, [(0.0, 1.0, 1.0), (0.075, 1.12, 0.45), (0.15, 0.95, 0.22)])
    make_shatter(2, 822, 470, [(0.0, 1.0, 1.0), (0.05, 1.3, 0.55), (0.11, 1.05, 0.35), (0.19, 1.2, 0.15)])
    make_shatter(3, 833, 640, [(0.0, 1.0, 1.0), (0.018, 0.8, 0.6), (0.12, 1.15, 0.3)])
    make_teleport()
    make_click()
    make_win()
    make_lose()
    make_free_ball()
    make_holder_break()


if __name__ == "__main__":
    main()
