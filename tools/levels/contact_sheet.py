"""A contact sheet of every level's start, for the designer.

    python3 tools/levels/contact_sheet.py [--jobs N] BUILD_DIR

Runs the game headless on each level for half a second (under xvfb-run, which
gives the screenshot its display), takes a small --screenshot of each, and
puts them together with imagemagick's `montage` into docs/level_starts.png,
ten levels to a row. Neither xvfb-run nor montage is among the project's
dependencies (tools/install-deps.sh): this is a designer's tool, not part of
the tests.
"""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
DOCS = os.path.join(HERE, "..", "..", "docs")
LEVELS = 250
FRAMES = 30
SIZE = "216x384"


def shoot(game, level, folder):
    out = os.path.join(folder, f"{level:03d}.png")
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", game, "--headless", "--scene", str(level),
                    "--frames", str(FRAMES), "--screen", SIZE, "--screenshot", out],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return out


def main():
    args = sys.argv[1:]
    jobs = 4
    if args[:1] == ["--jobs"]:
        jobs, args = int(args[1]), args[2:]
    game = os.path.join(args[0], "pinsling")
    with tempfile.TemporaryDirectory() as folder:
        with ThreadPoolExecutor(jobs) as pool:
            shots = list(pool.map(lambda n: shoot(game, n, folder), range(1, LEVELS + 1)))
        subprocess.run(["montage"] + shots + ["-tile", "10x", "-geometry", "72x128+1+1", "-background", "#333333",
                                              "PNG8:" + os.path.join(DOCS, "level_starts.png")], check=True)
    print(os.path.relpath(os.path.join(DOCS, "level_starts.png")))


if __name__ == "__main__":
    main()
