"""Measures how hard each box-throw level is: for each level, the candidates
of `build/box_solver --probe N` that win it picked directly. Writes them to
data/solutions/box/shares.json (which tests/levels/box_shares_test.cpp holds
to the curve's rule) and the table of winning shares in docs/boxmode.md,
between its "box-shares" markers.

  python3 tools/boxmode/box_shares.py [--solver build/box_solver] [--jobs 3] [--all]

A level whose layout was measured before (the same pieces, wherever it is
played) keeps its count; --all measures every level again (after a change to
the throw, the ball or the solver's candidates). The probes run side by
side, one process each; pin the run to cores of its own (taskset -c ...) when
others are timing.
"""
import argparse
import hashlib
import json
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
TABLE = os.path.join(ROOT, "data", "solutions", "box", "shares.json")
TEMPLATES = os.path.join(ROOT, "data", "templates", "boxmode")
BEGIN, END = "<!-- box-shares: begin -->", "<!-- box-shares: end -->"
PROBE = re.compile(r"level (\d+): (\d+) of (\d+) candidates win")
# The rows follow the curve's bands (box_levels.CURVE); the first level of
# each band is a rest (see the rule in docs/boxmode.md).
BANDS = [(first, last) for first, last, _ in box_levels.CURVE]


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xffffffffffffffff
    return f"{h:016x}"


def template_hash(n):
    """Of the level's template file as written: the test finds a level laid out anew but not measured."""
    with open(os.path.join(TEMPLATES, f"Level{n}.json"), "rb") as f:
        return fnv1a64(f.read())


def layout_hash(n):
    """Of the level's pieces alone, the same wherever that layout is played."""
    return hashlib.sha1(json.dumps(box_levels.parts_of(n), sort_keys=True).encode()).hexdigest()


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
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--all", action="store_true")
    args = ap.parse_args()
    levels = range(1, box_levels.COUNT + 1)
    known = {}
    if os.path.exists(TABLE) and not args.all:
        with open(TABLE, encoding="utf-8") as f:
            old = json.load(f)
        known = {e["layout"]: (e["wins"], old["candidates"]) for e in old["levels"]}
    layouts = {n: layout_hash(n) for n in levels}
    todo = [n for n in levels if layouts[n] not in known]
    with ThreadPoolExecutor(args.jobs) as pool:
        measured = dict(zip(todo, pool.map(lambda n: probe(args.solver, n), todo)))
    results = {n: measured[n] if n in measured else known[layouts[n]] for n in levels}
    totals = {t for _, t in results.values()}
    if len(totals) != 1:
        raise SystemExit(f"box_shares: the probes tried different numbers of candidates: {sorted(totals)}"
                         " (measure --all)")
    total = totals.pop()
    counts = {n: w for n, (w, _) in results.items()}
    for n in levels:
        print(f"level {n}: {counts[n]} of {total} ({100 * counts[n] / total:.2f} %)"
              + ("" if n in measured else ", measured before"))
    with open(TABLE, "w", encoding="utf-8") as f:
        json.dump({"comment": "Candidates of box_solver --probe N that win each level. Written by "
                              "tools/boxmode/box_shares.py.",
                   "candidates": total,
                   "rests": [first for first, _ in BANDS],
                   "levels": [{"level": n, "wins": counts[n], "template": template_hash(n), "layout": layouts[n]}
                              for n in levels]}, f, indent=1)
        f.write("\n")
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
