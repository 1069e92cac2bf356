"""Writes the box-throw game: data/scenes/Game.json, its level templates
data/templates/boxmode/Level<N>.json (box_levels.py) and the templates the
throw clones (the ball, the shadow patch, the four sounds).

The camera looks at the throw plane (z = 0) from 10 units in front, with the
default 60 degree vertical view: every screen shows y from -5.77 to 5.77, and
a phone held upright (9:16) shows x from -3.25 to 3.25; wider screens show
more of the background at the sides, and taller phones (20:9) a taller view
instead (the camera's least horizontal angle), so the sides stay in sight. The throw area fills the bottom of that
column (y below -2.4), the levels the middle, the level number and the
buttons the top. The completion banner stays above the throw area, so that
its next button never starts a throw.

Run it from anywhere: python3 tools/boxmode/make_box_game.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))
sys.path.insert(0, HERE)
import box_kit as k  # noqa: E402
import box_levels  # noqa: E402
import level_kit as kit  # noqa: E402
import make_menus as menus  # noqa: E402
from level_kit import comp, obj  # noqa: E402
from make_menus import anim_state, call, canvas_object, image, label, rect, say, track  # noqa: E402

DATA = kit.DATA
INK = "#15355e"
CREAM = "#fff6e0"
CLICK = "boxmode/button.wav"
art = k.art

THROW_AREA = (0.0, -3.95, 6.3, 3.1)  # centre x, y, width, height
# The least horizontal angle every screen shows: on an upright 9:16 phone it
# decides the view (a taller one than the 60 degrees across), so that every
# level's box, its open caps leaning out over the sides, is whole there too.
MIN_HORIZONTAL_FOV = 42.0
# The throw's feel. A pull gives velocityFactor x its length squared, up to
# the cap: past about 1.4 units every pull throws at the cap, so a finger
# pulled well back repeats a good throw by its aim alone, and shorter pulls
# still give the slow lobs. The preview shows 30 physics steps of the arc.
THROW_FEEL = {"velocityFactor": 6.0, "maxLaunchSpeed": 12.5, "previewSteps": 30}
PAGE = 1280
PER_PAGE = 10

# Text ids of data/texts/<language>.json, one picked for each win.
QUOTES = [f"box.quote.{i}" for i in range(1, 11)]


def world():
    cx, cy, w, h = THROW_AREA
    return [
        obj("Main Camera", [0, 0, -10], [comp("Camera", orthographic=False, fieldOfView=60, minHorizontalFieldOfView=MIN_HORIZONTAL_FOV, nearClipPlane=0.3,
                                              farClipPlane=100, backgroundColor="#2f7fd0")], tag="MainCamera"),
        obj("Sun", [0, 6, -8], [comp("Light", lightType="Directional", intensity=1.0, color="#fff8ec")],
            rotation=[40, 20, 0]),
        obj("Fill", [0, 2, -6], [comp("Light", lightType="Point", intensity=0.5, range=16, color="#dfe9ff")]),
        obj("Background", [0, 0, 14], [k.mesh("Quad", texture=art("theme_bg_blue.png"), unlit=True)],
            scale=[70, 36, 1]),
        obj("ThemeController", None, [dict(comp("ThemeController", BGRenderer="Background"), **k.themed("bg")),
                                      dict(comp("BoxThemeController"), **k.themed("box"),
                                           **{f + "Cap": v for f, v in k.themed("cap").items()})]),
        obj("ThrowArea", [cx, cy, 0], [
            k.box_collider([w, h, 0.2], trigger=True),
            comp("LineRenderer", startWidth=0.16, endWidth=0.06, startColor=[1, 1, 1, 0.9],
                 endColor=[1, 1, 1, 0.2], sortingOrder=5),
            comp("ObjectThrowScript", ballTemplate="boxmode/Ball", trailLine="AimLine",
                 ballShadowPatch="boxmode/ShadowPatch", **THROW_FEEL),
        # Behind the throw plane, so drawn with the backdrop: kept from frame to frame.
        ], children=[obj("Pad", [0, 0, 0.6], [dict(k.mesh("Quad", texture=art("throw_area.png"), unlit=True,
                                                         color=[1, 1, 1, 0.85]), behindEverything=True)],
                         scale=[w, h, 1])]),
        obj("AimLine", [0, 0, 0], [comp("LineRenderer", positions=[[0, 0, 0], [0, 0, 0]], startWidth=0.08,
                                        endWidth=0.02, startColor="#ffe066", endColor="#ff9f1c", sortingOrder=6)]),
        # The number on a tile like the level list's, so that it reads on every
        # band's backdrop, light or black; in front of the ceiling.
        obj("LevelPlate", [0, 4.87, -0.58], [k.mesh("Quad", texture=art("level_button.png"), unlit=True)],
            scale=[1.45, 1.05, 1]),
        obj("LevelNo", [0, 4.85, -0.6], [comp("TextMesh", text="1", characterSize=0.14, fontSize=48,
                                           color="#ffffff"), comp("LevelNoText")]),
        obj("GameController", None, [comp("GameController", playerController="ThrowArea",
                                          levels=[f"boxmode/Level{n}" for n in range(1, box_levels.COUNT + 1)])]),
    ]


def button(name, pos, size, picture, calls, anchor=(0.5, 0.5), interactable=None):
    b = comp("Button", onClick=calls, clickSound=CLICK)
    if interactable is not None:
        b["interactable"] = interactable
    return obj(name, None, [rect(pos, size, anchor), image(art(picture), preserveAspect=True), b])


def level_button(n):
    page, i = divmod(n - 1, PER_PAGE)
    row, col = divmod(i, 5)
    x = page * PAGE + (col - 2) * 230
    y = 120 - row * 240
    path = f"Canvas/LevelList/Viewport/Content/{n}"
    return obj(str(n), None, [
        rect((x, y), (190, 190)),
        image(art("level_button.png")),
        comp("Button", onClick=[call(path, "LevelLoaderScript", "OnLevelBtnClick")], clickSound=CLICK,
             disabledColor=[0.55, 0.55, 0.6, 0.8]),
        comp("LevelLoaderScript", ScrollLevel="Canvas/LevelList"),
    ], children=[obj("Label", None, [rect((0, 4), (180, 120)), label("?", 72, CREAM, INK, 5)])])


def level_list():
    hidden, shown = [0, 2600], [0, 0]
    return obj("LevelList", hidden, [
        rect((0, 120), (PAGE, 760)),
        image(art("banner.png")),
        comp("Animator", defaultState="Closed",
             states=[anim_state("Closed", [track("position", [[0, shown], [0.25, hidden]], ease="smooth")], 0.25),
                     anim_state("Open", [track("position", [[0, hidden], [0.3, shown]], ease="smooth")], 0.3)],
             transitions=[{"from": "Any", "to": "Open", "trigger": "OpenTrigger"},
                          {"from": "Any", "to": "Closed", "trigger": "CloseTrigger"}]),
    ], scale=0.82, children=[
        obj("Title", None, [rect((0, 300), (900, 110)), say("box.levels", 84, CREAM, INK, 6)]),
        obj("Viewport", None, [rect((0, -20), (PAGE, 520)),
                               comp("ScrollRect", content="Canvas/LevelList/Viewport/Content", vertical=True,
                                    minPosition=0, maxPosition=0, deceleration=0)],
            children=[obj("Content", None, [rect((0, 0), (PAGE, 520))],
                          children=[level_button(n) for n in range(1, box_levels.COUNT + 1)])]),
        button("Close", (560, 300), (130, 130), "button_exit.png", [call("Canvas", "ScrollViewController", "onLevelClose")]),
    ])


def banner():
    return obj("Banner", None, [
        rect((0, 330), (980, 640)),
        comp("Animator", defaultState="Closed",
             states=[anim_state("Closed", [track("scale", [[0, 1], [0.2, 0]], ease="smooth")], 0.2),
                     anim_state("Open", [track("scale", [[0, 0], [0.22, 1.06], [0.32, 1]], ease="smooth")], 0.32)],
             transitions=[{"from": "Any", "to": "Open", "trigger": "OpenTrigger"},
                          {"from": "Any", "to": "Closed", "trigger": "CloseTrigger"}]),
    ], scale=0, children=[
        obj("Panel", None, [rect((0, 0), (980, 640)), image(art("banner.png"), raycast=False)]),
        obj("Title", None, [rect((0, 190), (900, 130)), say("box.complete", 88, CREAM, INK, 7)]),
        obj("Quote", None, [rect((0, 40), (860, 150)), label("", 56, "#fff0b3", INK, 4)]),
        button("Next", (0, -170), (220, 220), "button_next.png", [call("GameController", "GameController", "onNextLevel")]),
    ])


def interface():
    return canvas_object("Canvas", [
        button("Home", (110, -110), (150, 150), "button_home.png", [call("Canvas", "ScrollViewController", "onHomeClick")], (0, 1)),
        button("Levels", (-110, -110), (150, 150), "button_levels.png", [call("Canvas", "ScrollViewController", "onLevelOpen")], (1, 1)),
        button("Previous", (-250, -150), (120, 120), "button_prev.png", [call("GameController", "GameController", "onPreviousLevel")],
               (0.5, 1)),
        button("NextLevel", (250, -150), (120, 120), "button_next.png", [call("GameController", "GameController", "onNextClick")],
               (0.5, 1)),
        banner(),
        level_list(),
    ], extra=[
        comp("ScrollViewController", LvlOpenBtn="Canvas/Levels", LvlCloseBtn="Canvas/LevelList/Close",
             levelScrollView="Canvas/LevelList", ContentRect="Canvas/LevelList/Viewport/Content"),
        comp("UIManager", nextBtn="Canvas/Banner/Next", compBanner="Canvas/Banner", quotsText="Canvas/Banner/Quote"),
        comp("RandomQuots", quotsText=QUOTES),
    ])


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    menus.write(path, doc)


def main():
    tdir = os.path.join(DATA, "templates", "boxmode")
    write_json(os.path.join(tdir, "Ball.json"), k.ball())
    write_json(os.path.join(tdir, "ShadowPatch.json"), k.shadow_patch())
    for name, clip in k.SOUNDS.items():
        write_json(os.path.join(tdir, name + ".json"), k.sound(name, clip))
    for n in range(1, box_levels.COUNT + 1):
        write_json(os.path.join(tdir, f"Level{n}.json"), box_levels.level(n))
    write_json(os.path.join(DATA, "scenes", "Game.json"), {
        "comment": "The box-throw game. Written by tools/boxmode/make_box_game.py.",
        "objects": kit.flatten(world() + [interface()] + kit.presentation())})


if __name__ == "__main__":
    main()
