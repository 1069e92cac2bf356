"""Writes the level scenes, solves them, and draws generated levels again until
every one is won.

    python3 tools/levels/solve_levels.py [--jobs N] BUILD_DIR [LEVEL...]

BUILD_DIR holds level_solver; with --jobs, N solvers run side by side (keep
it to what the machine has free). A generated level that the solver cannot win gets
the next variant in variants.json; a hand-made one is reported and left alone.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import level_generator  # noqa: E402
import make_levels  # noqa: E402

ROUNDS = 6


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


def main():
    args = sys.argv[1:]
    jobs = 1
    if args[:1] == ["--jobs"]:
        jobs = int(args[1])
        args = args[2:]
    solver = os.path.join(args[0], "level_solver")
    levels = args[1:] or [str(n) for n in range(1, make_levels.LEVEL_COUNT + 1)]
    make_levels.main()
    for _ in range(ROUNDS):
        unsolved = solve(solver, levels, jobs)
        generated = [n for n in unsolved if n not in make_levels.HAND_MADE]
        if not generated:
            break
        variants = level_generator.load_variants()
        for n in generated:
            variants[n] = variants.get(n, 0) + 1
        level_generator.save_variants(variants)
        make_levels.main()
        levels = generated
    else:
        unsolved = levels
    if unsolved:
        print("still unsolved:", " ".join(unsolved))
        sys.exit(1)


if __name__ == "__main__":
    main()
