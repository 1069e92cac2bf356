"""Writes the level scenes, solves them, and draws generated levels again until
every one is won.

    python3 tools/levels/solve_levels.py [--jobs N] [--shape] BUILD_DIR [LEVEL...]

BUILD_DIR holds level_solver; with --jobs, N solvers run side by side (keep
it to what the machine has free). Once all are won, the generated levels are
measured (difficulty.py) and those off the curve (a simple pull wins, too
many pulls win, three stars too easy) are drawn again and solved again;
--shape takes the levels as solved already and only does that. A generated level that the solver cannot win gets
the next variant in variants.json; a hand-made one is reported and left alone.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import difficulty  # noqa: E402
import level_generator  # noqa: E402
import make_levels  # noqa: E402

ROUNDS = 6
SHAPING_ROUNDS = 8


def solve(solver, levels, jobs=1):
    # Hand-made levels get the thorough search; a generated one is drawn again instead.
    unsolved = []
    for quick, group in ((False, [n for n in levels if n in make_levels.HAND_MADE]),
                         (True, [n for n in levels if n not in make_levels.HAND_MADE])):
        if not group:
            continue
        # Every job takes every jobs-th level, so that slow stretches are shared.
        runs = [subprocess.Popen([solver] + (["--quick"] if quick else []) + group[i::jobs], stdout=subprocess.PIPE,
                                 text=True) for i in range(min(jobs, len(group)))]
        for run in runs:
            for line in run.stdout:
                sys.stdout.write(line)
                sys.stdout.flush()
                match = re.match(r"^unsolved:(.*)$", line)
                if match:
                    unsolved += match.group(1).split()
            run.wait()
    return unsolved


def redraw(levels):
    variants = level_generator.load_variants()
    for n in levels:
        variants[n] = variants.get(n, 0) + 1
    level_generator.save_variants(variants)
    make_levels.main()


def solve_all(solver, levels, jobs):
    """Solves the levels, drawing unsolved generated ones again; returns those still unsolved."""
    for _ in range(ROUNDS):
        unsolved = solve(solver, levels, jobs)
        generated = [n for n in unsolved if n not in make_levels.HAND_MADE]
        if not generated:
            return unsolved
        redraw(generated)
        levels = generated
    return levels


def off_curve(build, levels, jobs):
    rows = difficulty.measure(build, [int(n) for n in levels], jobs)
    bad = []
    for r in rows:
        why = difficulty.faults(r, level_generator.plan(r["level"])["rest"] if r["level"] > 60 else False)
        if why:
            print(f"{r['level']}: off the curve, {', '.join(why)}")
            bad.append(str(r["level"]))
    return bad


def main():
    args = sys.argv[1:]
    jobs = 1
    if args[:1] == ["--jobs"]:
        jobs = int(args[1])
        args = args[2:]
    shape_only = args[:1] == ["--shape"]
    args = args[1:] if shape_only else args
    build = args[0]
    solver = os.path.join(build, "level_solver")
    levels = args[1:] or [str(n) for n in range(1, make_levels.LEVEL_COUNT + 1)]
    make_levels.main()
    unsolved = [] if shape_only else solve_all(solver, levels, jobs)
    generated = [n for n in levels if n not in make_levels.HAND_MADE and n not in unsolved]
    for _ in range(SHAPING_ROUNDS):
        bad = off_curve(build, generated, jobs) if generated else []
        if not bad:
            break
        redraw(bad)
        unsolved = [n for n in unsolved if n not in bad] + solve_all(solver, bad, jobs)
        generated = [n for n in bad if n not in unsolved]
    if unsolved:
        print("still unsolved:", " ".join(unsolved))
        sys.exit(1)


if __name__ == "__main__":
    main()
