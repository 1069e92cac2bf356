"""Measures how hard each box-throw level is and writes the table of winning
shares in docs/boxmode.md, between its "box-shares" markers: for each level
the candidates of `build/box_solver --probe N` that win it picked directly.

  python3 tools/boxmode/box_shares.py [--solver build/box_solver] [--jobs 4]

The probes run side by side, one process each; pin the run to cores of its
own (taskset -c ...) when others are timing.
"""
import argparse
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import box_levels  # noqa: E402

DOC = os.path.join(ROOT, "docs", "boxmode.md")
BEGIN, END = "<!-- box-shares: begin -->", "<!-- box-shares: end -->"
PROBE = re.compile(r"level (\d+): (\d+) of (\d+) candidates win")
# The rows follow the curve's bands (box_levels.CURVE).
BANDS = [(first, last) for first, last, _ in box_levels.CURVE]


def probe(solver, n):
    out = subprocess.run([solver, "--probe", str(n)], capture_output=True, text=True).stdout
    m = PROBE.search(out)
    if not m:
        raise SystemExit(f"box_shares: no count from {solver} --probe {n}:\n{out}")
    return int(m.group(2)), int(m.group(3))


def table(counts, total):
    rows = [f"| levels | winning throws of {total:,}, level by level | share of the band's first level |",
            "|---|---|---|"]
    for first, last in BANDS:
        wins = ", ".join(str(counts[n]) for n in range(first, last + 1))
        rows.append(f"| {first}-{last} | {wins} | {100 * counts[first] / total:.2f} % |")
    return "\n".join(rows)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--solver", default=os.path.join(ROOT, "build", "box_solver"))
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    levels = range(1, box_levels.COUNT + 1)
    with ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(levels, pool.map(lambda n: probe(args.solver, n), levels)))
    totals = {t for _, t in results.values()}
    if len(totals) != 1:
        raise SystemExit(f"box_shares: the probes tried different numbers of candidates: {sorted(totals)}")
    total = totals.pop()
    counts = {n: w for n, (w, _) in results.items()}
    for n in levels:
        print(f"level {n}: {counts[n]} of {total} ({100 * counts[n] / total:.2f} %)")
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN not in doc or END not in doc:
        raise SystemExit(f"box_shares: {DOC} has no {BEGIN} ... {END} markers")
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + "\n" + table(counts, total) + "\n" + END + tail)


if __name__ == "__main__":
    main()
