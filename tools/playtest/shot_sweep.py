"""Runs the shot sweep over every scene and draws its table.

    python3 tools/playtest/shot_sweep.py [--jobs N] BUILD_DIR

Runs BUILD_DIR/shot_sweep on N slices of the scenes side by side (the
box-throw levels stay together: the mode keeps shared state), writes
docs/shot_sweep.csv, which tests/levels/shot_sweep_test.cpp holds the sweep
to, and draws docs/shot_sweep.png: the longest shot of every scene against
the bound, and how many shots the bound ended (rsvg-convert, from
librsvg2-bin, turns the drawing into a PNG).
"""
import csv
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DOCS = os.path.join(HERE, "..", "..", "docs")
BOUND = 10.0  # seconds: PlayerController1New's maxShotTime
PIN_LEVELS, BOX_LEVELS = 250, 64
LAUNCHERS = ["ClassicSling", "SwipeKick", "DragThrow"]


def scenes():
    return [str(n) for n in range(1, PIN_LEVELS + 1)] + [f"box {n}" for n in range(1, BOX_LEVELS + 1)] + LAUNCHERS


def sweep(build, jobs):
    levels = [str(n) for n in range(1, PIN_LEVELS + 1)] + LAUNCHERS
    slices = [levels[i::jobs] for i in range(jobs)] + [[f"box {n}" for n in range(1, BOX_LEVELS + 1)]]
    with tempfile.TemporaryDirectory() as tmp:
        runs = []
        for i, part in enumerate(slices):
            out = os.path.join(tmp, f"{i}.csv")
            runs.append((out, subprocess.Popen([os.path.join(build, "shot_sweep"), "--out", out] + part,
                                               stdout=subprocess.DEVNULL)))
        rows = {}
        for out, run in runs:
            run.wait()
            with open(out, newline="") as f:
                for r in csv.DictReader(f):
                    rows[r["scene"]] = r
    return [rows[s] for s in scenes()]


def write_csv(rows, path):
    # The sweep's own format, which its C++ reader reads back: the texts quoted.
    with open(path, "w") as f:
        f.write("scene,plays,shots,wins,longest_shot_s,time_ups,longest_shot,fault\n")
        for r in rows:
            f.write(",".join([r["scene"], r["plays"], r["shots"], r["wins"], r["longest_shot_s"], r["time_ups"],
                              f'"{r["longest_shot"]}"', f'"{r["fault"]}"']) + "\n")


def svg(rows):
    w, h, left, right, top, bottom = 1600, 640, 70, 70, 60, 70
    pw, ph = w - left - right, h - top - bottom
    n = len(rows)
    x = lambda i: left + (i + 0.5) / n * pw  # noqa: E731
    most = BOUND * 1.2
    y = lambda s: top + ph - min(s, most) / most * ph  # noqa: E731
    most_ups = max(10, max(int(r["time_ups"]) for r in rows))
    yu = lambda v: top + ph - v / most_ups * ph  # noqa: E731
    faults = sum(1 for r in rows if r["fault"])
    shots = sum(int(r["shots"]) for r in rows)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" font-size="14">',
           f'<rect width="{w}" height="{h}" fill="#ffffff"/>',
           f'<text x="{left}" y="28" font-size="20">Shot sweep: the longest shot of each scene (dots, seconds) and the '
           f'shots the {BOUND:g} s bound ended (bars)</text>',
           f'<text x="{left}" y="48" fill="#555">{n} scenes, {shots} shots, {faults} with a fault '
           f'(red); pin levels 1-250, box-throw levels, launchers</text>']
    for s in range(0, int(most) + 1, 2):
        out.append(f'<line x1="{left}" x2="{w - right}" y1="{y(s):.1f}" y2="{y(s):.1f}" stroke="#eeeeee"/>')
        out.append(f'<text x="{left - 10}" y="{y(s) + 5:.1f}" text-anchor="end">{s}</text>')
    for v in range(0, most_ups + 1, max(1, most_ups // 5)):
        out.append(f'<text x="{w - right + 10}" y="{yu(v) + 5:.1f}" fill="#2e6bd1">{v}</text>')
    out.append(f'<line x1="{left}" x2="{w - right}" y1="{y(BOUND):.1f}" y2="{y(BOUND):.1f}" stroke="#c0392b" '
               f'stroke-dasharray="6 4"/>')
    out.append(f'<text x="{w - right - 4}" y="{y(BOUND) - 6:.1f}" text-anchor="end" fill="#c0392b">bound</text>')
    for label, first in (("pin levels", 0), ("box-throw", PIN_LEVELS), ("launchers", PIN_LEVELS + BOX_LEVELS)):
        out.append(f'<line x1="{x(first) - pw / n / 2:.1f}" x2="{x(first) - pw / n / 2:.1f}" y1="{top}" '
                   f'y2="{top + ph}" stroke="#999" stroke-dasharray="4 4"/>')
        out.append(f'<text x="{x(first):.1f}" y="{h - bottom + 40}" fill="#666">{label}</text>')
    for i in range(9, PIN_LEVELS, 20):
        out.append(f'<text x="{x(i):.1f}" y="{h - bottom + 20}" text-anchor="middle">{i + 1}</text>')
    bar = pw / n * 0.7
    for i, r in enumerate(rows):
        ups = int(r["time_ups"])
        if ups:
            out.append(f'<rect x="{x(i) - bar / 2:.1f}" y="{yu(ups):.1f}" width="{bar:.1f}" '
                       f'height="{top + ph - yu(ups):.1f}" fill="#2e6bd1" fill-opacity="0.35"/>')
    for i, r in enumerate(rows):
        colour = "#c0392b" if r["fault"] else "#333333"
        out.append(f'<circle cx="{x(i):.1f}" cy="{y(float(r["longest_shot_s"])):.1f}" r="2.6" fill="{colour}"/>')
    out.append(f'<line x1="{left}" x2="{w - right}" y1="{top + ph}" y2="{top + ph}" stroke="#333"/>')
    out.append("</svg>")
    return "\n".join(out)


def draw(rows, png):
    drawing = png[:-4] + ".svg"
    with open(drawing, "w") as f:
        f.write(svg(rows))
    subprocess.run(["rsvg-convert", "-o", png, drawing], check=True)
    os.remove(drawing)


def main():
    args = sys.argv[1:]
    jobs = 1
    if args[:1] == ["--jobs"]:
        jobs, args = int(args[1]), args[2:]
    if len(args) != 1:
        sys.exit(__doc__)
    rows = sweep(args[0], jobs)
    write_csv(rows, os.path.join(DOCS, "shot_sweep.csv"))
    draw(rows, os.path.join(DOCS, "shot_sweep.png"))
    faults = [r for r in rows if r["fault"]]
    print(f"{len(rows)} scenes, {sum(int(r['plays']) for r in rows)} plays, {sum(int(r['shots']) for r in rows)} shots, "
          f"{sum(int(r['wins']) for r in rows)} wins, longest shot {max(float(r['longest_shot_s']) for r in rows):.2f} s, "
          f"{sum(int(r['time_ups']) for r in rows)} ended by the bound, {len(faults)} with a fault")
    for r in faults:
        print(f"  {r['scene']}: {r['fault']}")


if __name__ == "__main__":
    main()
