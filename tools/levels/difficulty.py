"""Measures every level with the solver and draws the difficulty curve.

    python3 tools/levels/difficulty.py [--jobs N] BUILD_DIR [LEVEL...]

For each level `level_solver --measure` plays a fixed grid of plain pulls
(every 5 degrees and 0.15 units, as the solver's coarse search), each made
with every ball, and 25 simple pulls the same way; the level's solution file
gives the fewest balls the solver needed. From these:

    win share   the share of grid pulls that win
    first share the share of grid pulls that win with the first ball (three stars)
    difficulty  5 x (1 - sqrt(win share)) + 5 x (balls needed - 1) / (balls - 1), 0 to 10

Writes docs/level_difficulty.csv and draws docs/level_difficulty.png
(difficulty and pins by level; rsvg-convert turns the drawing into a PNG).
"""
import csv
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DOCS = os.path.join(ROOT, "docs")
SOLUTIONS = os.path.join(ROOT, "data", "solutions")
LEVELS = 250


def balls_needed(level):
    with open(os.path.join(SOLUTIONS, f"{level}.txt")) as f:
        match = re.match(r"# Level \d+: .*?, (\d+) shots? of (\d+)", f.readline())
    return int(match.group(1)) if match else None


def measure(build, levels, jobs=1):
    solver = os.path.join(build, "level_solver")
    runs = [subprocess.Popen([solver, "--measure"] + [str(n) for n in levels[i::jobs]], stdout=subprocess.PIPE,
                             text=True) for i in range(min(jobs, len(levels)))]
    rows = {}
    for run in runs:
        for line in run.stdout:
            m = re.match(r"^measure: (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+)$", line)
            if not m:
                sys.stderr.write(line)
                continue
            level, pins, balls, grid, wins, first, simple, simple_wins = map(int, m.groups())
            rows[level] = row(level, pins, balls, grid, wins, first, simple, simple_wins)
        run.wait()
    return [rows[n] for n in sorted(rows)]


def row(level, pins, balls, grid, wins, first, simple, simple_wins):
    needed = balls_needed(level) or balls
    share = wins / grid if grid else 0.0
    difficulty = 5 * (1 - math.sqrt(share)) + 5 * ((needed - 1) / (balls - 1) if balls > 1 else 0)
    return {"level": level, "pins": pins, "balls": balls, "needed": needed, "grid": grid, "wins": wins,
            "first": first, "simple": simple, "simple_wins": simple_wins, "win_share": round(share, 4),
            "first_share": round(first / grid if grid else 0.0, 4), "difficulty": round(difficulty, 3)}


# The curve's demands on a level from 20 on: no simple pull wins with every
# ball, few pulls of the grid win, and three stars take a good first shot.
def win_share_cap(level, rest=False):
    d = min(max((level - 20) / (250 - 20), 0.0), 1.0)
    cap = 0.12 - 0.09 * d
    return cap * 2 if rest else cap


FIRST_SHARE_CAP = 0.05


def faults(r, rest=False):
    if r["level"] < 20:
        return []
    out = []
    if r["simple_wins"]:
        out.append(f"{r['simple_wins']} simple pulls win")
    if r["win_share"] > win_share_cap(r["level"], rest):
        out.append(f"win share {r['win_share']:.3f}")
    if r["first_share"] > FIRST_SHARE_CAP:
        out.append(f"first-ball share {r['first_share']:.3f}")
    return out


def write_csv(rows, path):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        w.writeheader()
        w.writerows(rows)


def read_csv(path):
    with open(path) as f:
        return [{k: float(v) if "." in v else int(v) for k, v in r.items()} for r in csv.DictReader(f)]


def moving_mean(values, half=5):
    return [sum(values[max(0, i - half):i + half + 1]) / len(values[max(0, i - half):i + half + 1])
            for i in range(len(values))]


def svg(rows, entries):
    """The curve: difficulty (dots, and its running mean) and pins (bars) by level;
    a line where each gadget comes in."""
    w, h, left, right, top, bottom = 1600, 700, 70, 70, 50, 60
    pw, ph = w - left - right, h - top - bottom
    x = lambda n: left + (n - 1) / (LEVELS - 1) * pw  # noqa: E731
    y = lambda v, most: top + ph - v / most * ph  # noqa: E731
    most_pins = max(10, max(r["pins"] for r in rows))
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" font-size="14">',
           f'<rect width="{w}" height="{h}" fill="#ffffff"/>',
           f'<text x="{left}" y="30" font-size="20">Difficulty (0-10, red) and pins (blue bars) by level</text>']
    for v in range(0, 11, 2):
        out.append(f'<line x1="{left}" x2="{w - right}" y1="{y(v, 10):.1f}" y2="{y(v, 10):.1f}" stroke="#e4e4e4"/>')
        out.append(f'<text x="{left - 10}" y="{y(v, 10) + 5:.1f}" text-anchor="end" fill="#c0392b">{v}</text>')
    for v in range(0, most_pins + 1, 2):
        out.append(f'<text x="{w - right + 10}" y="{y(v, most_pins) + 5:.1f}" fill="#2e6bd1">{v}</text>')
    for n in range(10, LEVELS + 1, 20):
        out.append(f'<text x="{x(n):.1f}" y="{h - bottom + 22}" text-anchor="middle">{n}</text>')
    for name, first in entries:
        out.append(f'<line x1="{x(first):.1f}" x2="{x(first):.1f}" y1="{top}" y2="{top + ph}" stroke="#999" '
                   f'stroke-dasharray="4 4"/>')
        out.append(f'<text transform="translate({x(first) + 4:.1f},{top + 12}) rotate(90)" font-size="11" '
                   f'fill="#666">{name}</text>')
    bar = pw / LEVELS * 0.7
    for r in rows:
        out.append(f'<rect x="{x(r["level"]) - bar / 2:.1f}" y="{y(r["pins"], most_pins):.1f}" width="{bar:.1f}" '
                   f'height="{top + ph - y(r["pins"], most_pins):.1f}" fill="#2e6bd1" fill-opacity="0.25"/>')
    for r in rows:
        out.append(f'<circle cx="{x(r["level"]):.1f}" cy="{y(r["difficulty"], 10):.1f}" r="3" fill="#c0392b"/>')
    mean = moving_mean([r["difficulty"] for r in rows])
    path = " ".join(f'{"M" if i == 0 else "L"}{x(r["level"]):.1f},{y(m, 10):.1f}' for i, (r, m) in enumerate(zip(rows, mean)))
    out.append(f'<path d="{path}" fill="none" stroke="#c0392b" stroke-width="2.5"/>')
    out.append(f'<line x1="{left}" x2="{w - right}" y1="{top + ph}" y2="{top + ph}" stroke="#333"/>')
    out.append(f'<text x="{w / 2}" y="{h - 15}" text-anchor="middle">level</text>')
    out.append("</svg>")
    return "\n".join(out)


def draw(rows, png):
    sys.path.insert(0, HERE)
    from teaching_levels import FIRST_LEVEL
    entries = sorted(((k.replace("_", " "), v) for k, v in FIRST_LEVEL.items()), key=lambda e: e[1])
    drawing = png[:-4] + ".svg"
    with open(drawing, "w") as f:
        f.write(svg(rows, entries))
    subprocess.run(["rsvg-convert", "-o", png, drawing], check=True)
    os.remove(drawing)


def summary(rows):
    late = [r for r in rows if r["level"] >= 20]
    print(f"{len(rows)} levels; from level 20 on, {sum(r['simple_wins'] > 0 for r in late)} won by a simple pull, "
          f"{sum(bool(faults(r)) for r in late)} off the curve")
    for lo, hi in ((1, 12), (13, 60), (61, 120), (121, 180), (181, 250)):
        part = [r for r in rows if lo <= r["level"] <= hi]
        if part:
            mean = sum(r["difficulty"] for r in part) / len(part)
            share = sum(r["win_share"] for r in part) / len(part)
            first = sum(r["first_share"] for r in part) / len(part)
            pins = sum(r["pins"] for r in part) / len(part)
            print(f"levels {lo}-{hi}: difficulty {mean:.2f}, win share {share:.3f}, first-ball share {first:.3f}, "
                  f"pins {pins:.1f}")


def main():
    args = sys.argv[1:]
    jobs = 1
    if args[:1] == ["--jobs"]:
        jobs, args = int(args[1]), args[2:]
    build, levels = args[0], [int(n) for n in args[1:]] or list(range(1, LEVELS + 1))
    path = os.path.join(DOCS, "level_difficulty.csv")
    rows = measure(build, levels, jobs)
    if len(levels) < LEVELS and os.path.exists(path):  # a few levels again: the others as they were
        again = {r["level"] for r in rows}
        rows = sorted([r for r in read_csv(path) if r["level"] not in again] + rows, key=lambda r: r["level"])
    write_csv(rows, path)
    draw(rows, os.path.join(DOCS, "level_difficulty.png"))
    summary(rows)


if __name__ == "__main__":
    main()
