#!/usr/bin/env python3
"""Figures of a windowed run of level 1: the time from exec to the first
presented frame, and the peak resident memory of the whole run.

Run it on a display, for example a virtual one:

  xvfb-run -a -s "-screen 0 1920x1080x24" bench/window_run/window_figures.py build

BUILD is a build folder made with -DPINSLING_BENCH=ON: it holds the game and
the preloaded first-present shim (first_present_shim.c). Each run is a fresh
process; the figures are the median, minimum and maximum over the runs.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(game, shim, frames, scene, user_dir):
    with tempfile.TemporaryDirectory() as scratch:
        stamp = os.path.join(scratch, "first-present")
        env = dict(os.environ, LD_PRELOAD=shim, PINSLING_FIRST_PRESENT_FILE=stamp)
        began = time.monotonic_ns()
        child = subprocess.Popen([game, "--scene", scene, "--frames", str(frames), "--user-dir", user_dir],
                                 env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f"window_figures: the game exited with {child.returncode}")
        try:
            with open(stamp) as f:
                shown = int(f.read())
        except (OSError, ValueError):
            sys.exit("window_figures: no frame was presented (is the shim built, and is there a display?)")
        return (shown - began) / 1e6, usage.ru_maxrss / 1024.0  # ms, MiB


def line(name, unit, values):
    return f"{name:<28} median {statistics.median(values):8.1f} {unit}  min {min(values):8.1f}  max {max(values):8.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--frames", type=int, default=120, help="frames each run lasts (default 120)")
    parser.add_argument("--scene", default="1")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("window_figures: no display; run it under xvfb-run (see the top of this file)")
    game = os.path.join(args.build, "bin", "pinsling")
    shim = os.path.abspath(os.path.join(args.build, "libfirst_present_shim.so"))
    for needed in (game, shim):
        if not os.path.exists(needed):
            sys.exit(f"window_figures: {needed} is missing; build with -DPINSLING_BENCH=ON")
    with tempfile.TemporaryDirectory() as user_dir:
        one_run(game, shim, args.frames, args.scene, user_dir)  # warm-up: caches, fonts, shader cache
        runs = [one_run(game, shim, args.frames, args.scene, user_dir) for _ in range(args.runs)]
    print(f"level {args.scene}, windowed, {args.frames} frames, {args.runs} runs")
    print(line("exec to first present", "ms ", [r[0] for r in runs]))
    print(line("peak resident memory", "MiB", [r[1] for r in runs]))


if __name__ == "__main__":
    main()
