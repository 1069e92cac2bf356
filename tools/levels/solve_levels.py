"""Writes the level scenes, solves them, and draws generated levels again until
every one is won.

    python3 tools/levels/solve_levels.py BUILD_DIR [LEVEL...]

BUILD_DIR holds level_solver. A generated level that the solver cannot win gets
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


def solve(solver, levels):
    # Hand-made levels get the thorough search; a generated one is drawn again instead.
    unsolved = []
    for quick, group in ((False, [n for n in levels if n in make_levels.HAND_MADE]),
                         (True, [n for n in levels if n not in make_levels.HAND_MADE])):
        if not group:
            continue
        run = subprocess.Popen([solver] + (["--quick"] if quick else []) + group, stdout=subprocess.PIPE, text=True)
        for line in run.stdout:
            sys.stdout.write(line)
            sys.stdout.flush()
            match = re.match(r"^unsolved:(.*)$", line)
            if match:
                unsolved += match.group(1).split()
        run.wait()
    return unsolved


def main():
    solver = os.path.join(sys.argv[1], "level_solver")
    levels = sys.argv[2:] or [str(n) for n in range(1, make_levels.LEVEL_COUNT + 1)]
    make_levels.main()
    for _ in range(ROUNDS):
        unsolved = solve(solver, levels)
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
