#!/usr/bin/env python3
"""Figures of windowed runs: of level 1, the time from exec to the first
presented frame, the processor time spent before it and the peak resident
memory of the whole run; and the longest frame of each scene change a player
makes often (level 1 to level 2 by the win panel's Next, a level to the level
list by its list button, the main menu to the box-throw mode), each beside
its goal.

Run it on a display, for example a virtual one:

  xvfb-run -a -s "-screen 0 1920x1080x24" bench/window_run/window_figures.py build

BUILD is a build folder made with -DPINSLING_BENCH=ON: it holds the game and
the preloaded first-present shim (first_present_shim.c). Each run is a fresh
process; the figures are the median, minimum and maximum over the runs.
The game's screen is its default, 540x960; --screen WxH asks for another.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")

# Goals: exec to first present and the processor time before it (ms), peak
# memory (MiB), and the longest frame of a scene change (ms).
GOAL_FIRST_PRESENT = 150.0
GOAL_CPU_BEFORE = 100.0
GOAL_MEMORY = 74.0
GOAL_CHANGE_FRAME = 25.0


def one_run(game, shim, frames, scene, user_dir, screen, replay=None):
    """Runs the game once; returns (exec to first present ms, processor ms
    before it, peak MiB, [frame ms by frame number from 1], {scene: frame
    it loaded at})."""
    with tempfile.TemporaryDirectory() as scratch:
        stamp = os.path.join(scratch, "first-present")
        presents = os.path.join(scratch, "presents")
        env = dict(os.environ, LD_PRELOAD=shim, PINSLING_FIRST_PRESENT_FILE=stamp, PINSLING_PRESENTS_FILE=presents)
        command = [game, "--scene", scene, "--frames", str(frames), "--user-dir", user_dir, "--verbose"]
        if screen:
            command += ["--screen", screen]
        if replay is not None:
            replay_file = os.path.join(scratch, "replay.txt")
            with open(replay_file, "w") as f:
                f.write(replay)
            command += ["--input", replay_file]
        began = time.monotonic_ns()
        child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        log = child.stdout.read()
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f"window_figures: the game exited with {child.returncode}:\n{log}")
        try:
            with open(stamp) as f:
                shown, cpu = (int(v) for v in f.read().split())
            with open(presents) as f:
                times = [int(v) for v in f.read().split()]
        except (OSError, ValueError):
            sys.exit("window_figures: no frame was presented (is the shim built, and is there a display?)")
        # Frame f is shown by the f-th present; its time runs from the one before.
        frame_ms = [0.0] + [(b - a) / 1e6 for a, b in zip(times, times[1:])]
        loads = {}
        for entry in log.splitlines():
            words = entry.split()
            if len(words) >= 4 and words[1] == "info" and words[2:4] == ["Scene", "loaded:"]:
                loads[words[4]] = int(words[0])
        return (shown - began) / 1e6, cpu / 1e6, usage.ru_maxrss / 1024.0, frame_ms, loads


def tap(frame, x, y):
    return f"{frame} down {x} {y}\n{frame + 1} up {x} {y}\n"


# Scene changes: (what, first scene, replay, frames, the scene it changes to,
# the frame of the press that asks for it). Presses are in the pixels of the
# default 540x960 screen.
with open(os.path.join(DATA, "solutions", "1.txt")) as _f:
    _LEVEL1_WIN = _f.read()
CHANGES = (
    ("level -> level (Next)", "1", _LEVEL1_WIN + tap(900, 395, 367), 1000, "2", 900),
    ("level -> level list", "1", tap(60, 55, 905), 160, "LevelSelection", 60),
    ("menu -> box-throw mode", "MainMenu", tap(60, 270, 582), 160, "Menu", 60),
)
# A change's frames: from the press to a second after the new scene loaded,
# which covers the fade out, the load and the fade in.
AFTER_LOAD = 60


def change_frame(game, shim, user_dir, screen, change):
    what, scene, replay, frames, target, pressed = change
    *_, frame_ms, loads = one_run(game, shim, frames, scene, user_dir, screen, replay)
    if target not in loads:
        sys.exit(f"window_figures: {what}: scene {target} never loaded (loaded: {loads})")
    at = loads[target]
    return max(frame_ms[pressed:at + AFTER_LOAD + 1]), at


def line(name, unit, values, goal=None):
    text = f"{name:<40} median {statistics.median(values):8.1f} {unit}  min {min(values):8.1f}  max {max(values):8.1f}"
    if goal is not None:
        met = "met" if statistics.median(values) <= goal else "NOT met"
        text += f"  goal <= {goal:g} {unit.strip()}: {met}"
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--frames", type=int, default=120, help="frames the run of the start lasts (default 120)")
    parser.add_argument("--scene", default="1")
    parser.add_argument("--screen", help="the game's screen, WxH (default the game's own, 540x960)")
    parser.add_argument("--no-changes", action="store_true", help="only the start, not the scene changes")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        sys.exit("window_figures: no display; run it under xvfb-run (see the top of this file)")
    game = os.path.join(args.build, "bin", "pinsling")
    shim = os.path.abspath(os.path.join(args.build, "libfirst_present_shim.so"))
    for needed in (game, shim):
        if not os.path.exists(needed):
            sys.exit(f"window_figures: {needed} is missing; build with -DPINSLING_BENCH=ON")
    with tempfile.TemporaryDirectory() as user_dir:
        one_run(game, shim, args.frames, args.scene, user_dir, args.screen)  # warm-up: caches, fonts
        runs = [one_run(game, shim, args.frames, args.scene, user_dir, args.screen) for _ in range(args.runs)]
        changes = []
        if not args.no_changes:
            for change in CHANGES:
                changes.append([change_frame(game, shim, user_dir, args.screen, change)[0] for _ in range(args.runs)])
    print(f"level {args.scene}, windowed, {args.frames} frames, {args.runs} runs; load {os.getloadavg()[0]:.2f}")
    print(line("exec to first present", "ms ", [r[0] for r in runs], GOAL_FIRST_PRESENT))
    print(line("cpu before first present", "ms ", [r[1] for r in runs], GOAL_CPU_BEFORE))
    print(line("peak resident memory", "MiB", [r[2] for r in runs], GOAL_MEMORY))
    for change, frames in zip(CHANGES, changes):
        print(line("longest frame, " + change[0], "ms ", frames, GOAL_CHANGE_FRAME))


if __name__ == "__main__":
    main()
