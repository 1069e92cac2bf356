#!/usr/bin/env python3
"""Synthesises the background music of Pin Sling: data/sounds/music_loop.wav.

Run:  python3 tools/sounds/make_music.py     (about half a minute)

A seamless loop of 24 bars at 112 BPM in F major, about 51 seconds, in three
sections that build and fall back: A (mallet tune over a pad, bass and a light
shaker), B (a calmer tune with a bell counter-line, harp arpeggios and a soft
clap) and A' (the tune again, varied, with everything in). The last bar ends on
the dominant, which leads back into the first. Every note's tail that runs past
the end is mixed back in at the start, and the final filtering runs round the
loop, so the last sample leads straight into the first: loop the whole file
with no gap or crossfade.

The file does not begin on the first downbeat: a downbeat is a kick and every
attack at once, nearly three times as loud as the bar's last moments, so a
seam there would be a bump each time the loop comes round (and a hard start
when the music first plays). The file begins a few tens of milliseconds before
it instead, inside the last sixteenth, where nothing starts and the sound
either side of the seam is the same sustained sound; the loop played round is
the same music.

16-bit mono at 24000 Hz, standard library only, every random source seeded:
the output is the same byte for byte on every run. The helpers come from
make_sounds.py.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import TAU, add, biquad, midi_hz, noise, normalize, onepole_lp, remove_dc, write  # noqa: E402

SR = 24000
BPM = 112
BEAT = 60.0 / BPM
EIGHTH = BEAT / 2
BAR = 4 * BEAT

# --- the score -------------------------------------------------------------------

# Chord per bar: the root for the bass (MIDI, octave 2) and the pad's voicing
# around middle C.
F, DM, BB, C, AM, GM = ((41, (60, 65, 69)), (38, (62, 65, 69)), (46, (58, 62, 65)), (36, (60, 64, 67)),
                        (45, (57, 60, 64)), (43, (58, 62, 67)))
SECTIONS = [
    ("A", [F, DM, BB, C, F, AM, BB, C]),
    ("B", [BB, C, AM, DM, GM, C, F, F]),
    ("A'", [F, DM, BB, C, GM, C, F, C]),
]

# The tune, bar by bar: (start in eighths, MIDI note, length in eighths).
TUNE = {
    "A": [
        [(0, 72, 1), (2, 69, 1), (3, 72, 1), (4, 77, 2), (7, 76, 1)],
        [(0, 74, 1), (2, 69, 1), (3, 74, 1), (4, 77, 1), (6, 76, 1), (7, 74, 1)],
        [(0, 74, 1), (2, 77, 1), (4, 82, 2), (6, 81, 1), (7, 79, 1)],
        [(0, 79, 2), (3, 76, 1), (4, 72, 3)],
        [(0, 72, 1), (2, 69, 1), (3, 72, 1), (4, 77, 2), (7, 79, 1)],
        [(0, 81, 2), (2, 79, 1), (3, 76, 1), (5, 72, 1), (6, 76, 2)],
        [(0, 77, 1), (2, 74, 1), (3, 77, 1), (4, 82, 1), (5, 81, 1), (6, 79, 1), (7, 77, 1)],
        [(0, 76, 2), (2, 79, 2), (4, 84, 4)],
    ],
    "B": [
        [(0, 74, 2), (2, 77, 2), (4, 82, 3), (7, 81, 1)],
        [(0, 79, 2), (2, 76, 2), (4, 72, 4)],
        [(0, 76, 2), (2, 72, 2), (4, 69, 2), (6, 72, 2)],
        [(0, 74, 4), (4, 77, 2), (6, 76, 2)],
        [(0, 74, 2), (2, 70, 2), (4, 74, 2), (6, 79, 2)],
        [(0, 76, 2), (2, 79, 2), (4, 84, 2), (6, 82, 2)],
        [(0, 81, 3), (3, 79, 1), (4, 77, 4)],
        [(4, 72, 1), (5, 74, 1), (6, 76, 1), (7, 79, 1)],
    ],
    "A'": [
        [(0, 72, 1), (1, 74, 1), (2, 72, 1), (3, 69, 1), (4, 77, 2), (6, 79, 1), (7, 81, 1)],
        [(0, 74, 1), (2, 69, 1), (3, 74, 1), (4, 77, 1), (6, 76, 1), (7, 74, 1)],
        [(0, 74, 1), (2, 77, 1), (4, 82, 2), (6, 81, 1), (7, 79, 1)],
        [(0, 79, 1), (1, 81, 1), (2, 79, 1), (3, 76, 1), (4, 72, 2), (6, 74, 1), (7, 76, 1)],
        [(0, 77, 2), (2, 74, 1), (3, 70, 1), (4, 74, 2), (6, 79, 2)],
        [(0, 76, 2), (2, 72, 1), (3, 76, 1), (4, 79, 4)],
        [(0, 77, 1), (2, 81, 1), (4, 84, 2), (6, 81, 1), (7, 79, 1)],
        [(0, 79, 2), (2, 76, 1), (3, 74, 1), (4, 72, 3)],
    ],
}

# The bell's counter-line in B, an octave over the tune's gaps.
BELLS = [
    [(4, 89, 2), (6, 86, 2)],
    [(0, 88, 4), (4, 91, 4)],
    [(4, 88, 2), (6, 84, 2)],
    [(0, 86, 2), (4, 89, 4)],
    [(4, 86, 2), (6, 91, 2)],
    [(0, 88, 2), (4, 91, 4)],
    [(4, 89, 4)],
    [(0, 84, 2), (2, 88, 2), (4, 89, 4)],
]


# --- instruments -------------------------------------------------------------------

def envelope(n, attack, decay):
    """A fast rise and an exponential fall, sample by sample."""
    na = max(1, int(attack * SR))
    k = math.exp(-1.0 / (decay * SR))
    e, out = 1.0, []
    for i in range(n):
        out.append((i / na if i < na else 1.0) * e)
        e *= k
    return out


def partials(freq, dur, parts, attack=0.002, tremolo=0.0):
    """Decaying sines: (ratio to freq, amplitude, decay in seconds)."""
    n = int(dur * SR)
    y = [0.0] * n
    for ratio, amp, decay in parts:
        fr = freq * ratio
        if fr > SR / 2.3:
            continue
        w = TAU * fr / SR
        k = math.exp(-1.0 / (decay * SR))
        e = amp
        for i in range(n):
            y[i] += e * math.sin(w * i)
            e *= k
            if e < 1e-5:
                break
    na = max(1, int(attack * SR))
    for i in range(min(na, n)):
        y[i] *= i / na
    if tremolo:
        for i in range(n):
            y[i] *= 1.0 - tremolo * (0.5 + 0.5 * math.sin(TAU * 5.2 * i / SR))
    return y


def mallet(freq, length, amp):
    """The tune: a soft vibraphone-like mallet that rings a little past its note."""
    dur = max(length + 0.5, 0.9)
    y = partials(freq, dur, ((1.0, 1.0, 0.55), (4.0, 0.22, 0.12), (10.0, 0.05, 0.025)), tremolo=0.18)
    # damped at the end of the note, as a player's hand would
    stop_at = int((length + 0.12) * SR)
    for i in range(stop_at, len(y)):
        y[i] *= math.exp(-(i - stop_at) / (0.06 * SR))
    return [v * amp for v in y]


def bell(freq, amp):
    """The counter-line: a small bell, inharmonic partials, long and quiet."""
    return [v * amp for v in partials(freq, 1.8, ((1.0, 1.0, 0.9), (2.76, 0.35, 0.35), (5.4, 0.15, 0.12),
                                                   (8.93, 0.06, 0.05)), attack=0.001)]


def harp(freq, amp):
    """An arpeggio note: plucked, harmonics that fade faster the higher they are."""
    parts = [(k, 1.0 / k ** 1.3, 0.9 / k ** 0.7) for k in range(1, 9)]
    return [v * amp for v in partials(freq, 1.2, parts, attack=0.001)]


def pad(tones, dur, amp):
    """The chord under it all: detuned soft tones with a slow swell."""
    n = int((dur + 0.6) * SR)
    y = [0.0] * n
    for m in tones:
        for det in (-0.0035, 0.0035):
            w = TAU * midi_hz(m) * (1 + det) / SR
            for i in range(n):
                ph = w * i
                y[i] += math.sin(ph) + 0.16 * math.sin(2 * ph) + 0.05 * math.sin(3 * ph)
    att, rel = 0.35, 0.6
    for i in range(n):
        t = i / SR
        e = min(1.0, t / att)
        if t > dur:
            e *= max(0.0, 1 - (t - dur) / rel)
        y[i] *= e * amp
    return y


def bass(freq, length, amp):
    """A round plucked bass: fundamental and octave, quick to speak."""
    n = int((length + 0.08) * SR)
    w = TAU * freq / SR
    y = []
    for i in range(n):
        t = i / SR
        e = min(1.0, t / 0.005) * math.exp(-t / 0.7)
        if t > length:
            e *= max(0.0, 1 - (t - length) / 0.08)
        y.append(amp * e * (math.sin(w * i) + 0.3 * math.sin(2 * w * i) + 0.08 * math.sin(3 * w * i)))
    return y


def kick(amp):
    n = int(0.3 * SR)
    y, ph = [], 0.0
    for i in range(n):
        t = i / SR
        ph += TAU * (48 + 70 * math.exp(-t / 0.03)) / SR
        y.append(amp * math.exp(-t / 0.12) * math.sin(ph))
    return y


def clap(rnd, amp):
    n = int(0.18 * SR)
    body = biquad(noise(n, rnd), "bp", 1700, q=0.9, sr=SR)
    env = envelope(n, 0.001, 0.07)
    tone = partials(190, 0.18, ((1.0, 0.4, 0.05),), attack=0.001)
    return [amp * (b * e * 2.5 + t) for b, e, t in zip(body, env, tone)]


def shaker(rnd, amp):
    n = int(0.06 * SR)
    hiss = biquad(noise(n, rnd), "hp", 5500, sr=SR)
    return [amp * h * e for h, e in zip(hiss, envelope(n, 0.004, 0.018))]


# --- the arrangement -------------------------------------------------------------------

def at(bar, eighth=0.0):
    return int(round((bar * BAR + eighth * EIGHTH) * SR))


def make_music():
    rnd = random.Random(1121)
    bars = sum(len(chords) for _, chords in SECTIONS)
    n = at(bars)
    mix = [0.0] * n
    bar = 0
    for name, chords in SECTIONS:
        full = name != "A"
        for k, (root, tones) in enumerate(chords):
            add(mix, pad(tones, BAR - 0.05, 0.03 if full else 0.036), at(bar), wrap=True)
            # bass: root, a push on the "and" of 2, the fifth, a step back
            line = [(0, root, 3), (3, root, 1), (4, root + 7, 2), (6, root + 12, 1), (7, root + 7, 1)]
            for start, m, length in line:
                add(mix, bass(midi_hz(m), length * EIGHTH * 0.9, 0.26), at(bar, start), wrap=True)
            for start, m, length in TUNE[name][k]:
                accent = 1.0 if start % 2 == 0 else 0.82
                add(mix, mallet(midi_hz(m), length * EIGHTH, 0.16 * accent), at(bar, start), wrap=True)
            if name == "B":
                for start, m, length in BELLS[k]:
                    add(mix, bell(midi_hz(m), 0.05), at(bar, start), wrap=True)
            if full:
                # harp arpeggio in eighths over the chord, climbing and back
                arp = sorted(tones) + [tones[0] + 12]
                for e, idx in enumerate((0, 1, 2, 3, 2, 1, 2, 3)):
                    add(mix, harp(midi_hz(arp[idx] + 12), 0.045 if e % 2 == 0 else 0.035), at(bar, e), wrap=True)
            # drums: kick on 1 and 3 (and a pick-up in the fuller sections),
            # clap on 2 and 4 once it builds, shaker in sixteenths throughout
            for e in (0, 4) + ((7,) if full and k % 2 == 1 else ()):
                add(mix, kick(0.42 if e != 7 else 0.3), at(bar, e), wrap=True)
            if full:
                for e in (2, 6):
                    add(mix, clap(rnd, 0.09), at(bar, e), wrap=True)
            for s in range(16):
                level = 0.05 if s % 4 == 2 else 0.032 if s % 2 == 1 else 0.022
                add(mix, shaker(rnd, level), at(bar, s / 2), wrap=True)
            bar += 1
    # A gentle top cut, run round the loop so the filter is already settled
    # where the file starts: the seam stays seamless.
    twice = onepole_lp(mix + mix, 7000, sr=SR)
    mix = remove_dc(twice[n:])
    mix = normalize(mix, 0.42)
    seam = quiet_seam(mix, at(bars - 1, 7.5), n)
    mix = mix[seam:] + mix[:seam]
    write("music_loop.wav", mix, SR)
    rms = math.sqrt(sum(v * v for v in mix) / n)
    w = int(SEAM_WINDOW * SR)
    print("loop %.2f s, %d bars, starts %.1f ms before the downbeat, RMS %.1f dBFS, "
          "first/last 10 ms RMS %.4f/%.4f, seam step %.4f" % (
              n / SR, bars, (n - seam) * 1000.0 / SR, 20 * math.log10(rms),
              window_rms(mix, 0, w), window_rms(mix, n - w, w), abs(mix[0] - mix[-1])))


SEAM_WINDOW = 0.010  # the stretch either side of the seam whose level must match


def window_rms(x, start, length):
    return math.sqrt(sum(v * v for v in x[start:start + length]) / length)


def quiet_seam(x, sixteenth, end):
    """The sample in the sixteenth from `sixteenth` to `end` where the level of
    the window before it is closest to the window after it. Only seams a whole
    window away from both ends are tried, so no note's attack falls in
    either window."""
    w = int(SEAM_WINDOW * SR)
    margin = w + int(0.004 * SR)
    best, seam = None, sixteenth + margin
    for p in range(sixteenth + margin, end - margin):
        before, after = window_rms(x, p - w, w), window_rms(x, p, w)
        misfit = abs(math.log(before / after))
        if best is None or misfit < best:
            best, seam = misfit, p
    return seam


if __name__ == "__main__":
    make_music()
