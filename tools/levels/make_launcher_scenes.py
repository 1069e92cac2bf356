"""Writes the scenes of the older launchers and their place in the game:

- data/scenes/Launchers.json: the menu of the older launchers, one button
  each and the way back to the main menu;
- data/scenes/ClassicSling.json: a pin level played with the older slingshot
  (PlayerController, TrajectoryNew), with the pin game's referee and HUD;
- data/scenes/SwipeKick.json: the swipe kick (PlayerController2) curving a
  ball around a wall into the pins hanging behind it;
- data/scenes/DragThrow.json and data/templates/ThrowBall.json: the
  drag-and-throw (Trajectory) throwing a ball of the 3D physics into a basket;
- their names at the very end of data/scenes/build.json, in this order,
  after whatever else is there.

The two pin levels carry the one HUD template, with a title and a hint of
their own set on it.

Every launcher scene has a back button (and the Back key) to the launchers'
menu, and the screenshot taker on the G key. Each ships with a replay that
wins it, data/solutions/<scene>.txt, replayed by tests/launchers.

Run it from anywhere: python3 tools/levels/make_launcher_scenes.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import level_kit as kit  # noqa: E402
import make_menus as ui  # noqa: E402
from level_kit import comp, obj  # noqa: E402

DATA = kit.DATA
MENU = "Launchers"
CLASSIC = "ClassicSling"
SWIPE = "SwipeKick"
THROW = "DragThrow"
# Next on a won level's panel goes down this list and ends at the menu.
SCENES = [CLASSIC, SWIPE, THROW, MENU]


def screenshots():
    """The screenshot taker; the first of its copies survives every load."""
    return obj("Screenshots", None, [comp("takeScreenShot", key="G")])


def navigation(back, children=(), order=9, corner=(0, 0)):
    """The canvas that leads away: a back button in a corner (the bottom left,
    clear of a level's HUD) and whatever else the scene offers."""
    place = (100 if corner[0] == 0 else -100, 100 if corner[1] == 0 else -110)
    back_button = ui.round_button("Back", place, 130, "#a883d8", "icon_prev.png", [ui.call("Navigation", "LauncherMenu", "Back")],
                                  anchor=corner)
    return ui.canvas_object("Navigation", [back_button, *children], order=order,
                            extra=[comp("LauncherMenu", backScene=back)])


# --- the menu ------------------------------------------------------------------------

def menu_entry(name, y, tint, icon, caption):
    return [
        ui.round_button(name, (0, y), 240, tint, icon, [ui.call("Navigation", "LauncherMenu", "Open", name)]),
        obj(name + "Label", None, [ui.rect((0, y - 185), (700, 100)), ui.say(caption, 70, "#ffffff", ui.BROWN, 7)]),
    ]


def launchers_menu():
    title = obj("Title", None, [ui.rect((0, -330), (900, 200), anchor=(0.5, 1)),
                                ui.say("launchers.title", 130, ui.GOLD, ui.BROWN, 9)])
    entries = menu_entry(CLASSIC, 330, "#ffb347", "icon_sling.png", "launchers.classic") + \
        menu_entry(SWIPE, -60, "#5cc25c", "icon_swipe.png", "launchers.swipe") + \
        menu_entry(THROW, -450, "#3d9be8", "icon_throw.png", "launchers.throw")
    return [kit.camera(), kit.backdrop(), kit.ground(), kit.earth(),
            navigation("MainMenu", [title, *entries], order=0, corner=(0, 1)), screenshots()] + kit.presentation()


# --- the classic slingshot's level ---------------------------------------------------------

# Below everything a screen shows: a ball that falls out of the level leaves it.
def below_the_level():
    return obj("Down", [0, -kit.SCENERY_HALF_HEIGHT - 1.5], [
        comp("BoxCollider2D", size=[4 * kit.SCENERY_HALF_WIDTH, 2.0], isTrigger=True)], layer=2)


def classic_ball():
    band = kit.REST
    return obj("Ball", [band[0], band[1], 0], [
        kit.sprite("ball.png", (0.6, 0.6), 5),
        comp("BallSpriteRandom", balls=kit.BALL_LOOKS),
        # Its own spring throws it: no gravity switched on at the launch.
        comp("Rigidbody2D", mass=1.0, gravityScale=1, continuous=True, linearDrag=0.05, angularDrag=0.4),
        comp("CircleCollider2D", radius=0.29, friction=0.4, bounciness=0.2),
        comp("SpringJoint2D", autoConfigureConnectedAnchor=False, connectedAnchor=list(band), distance=0.005,
             frequency=1.7, dampingRatio=0.0),
        comp("TrailRenderer", time=0.3, startWidth=0.3, endWidth=0.0, startColor=[1, 1, 1, 0.55],
             endColor=[1, 1, 1, 0], sortingOrder=4),
        comp("PlayerController", ball="Ball", maxStretch=1.3, startingWidth=0.11, endingWidth=0.07,
             lr1="Sling/BandBack", lr2="Sling/BandFront", patch="Sling/Patch"),
        comp("TrajectoryNew"),
    ], tag="Player")


def classic_level():
    top = kit.GROUND_TOP
    scenery = [
        kit.plank(1.7, -1.9, width=2.4, name="Shelf"),
        kit.pin(0.95, -1.75, name="Pin 1"), kit.pin(1.7, -1.75, name="Pin 2"), kit.pin(2.45, -1.75, name="Pin 3"),
        kit.block(2.9, top + 0.6, 0.5, 1.2, name="Step"),
        kit.pin(2.9, top + 1.2, name="Pin 4"),
    ]
    return kit.with_hud_text([kit.camera(), kit.backdrop(), kit.referee(3), kit.sling(), classic_ball()] + kit.hud() +
                             kit.presentation() + kit.kerbs() + [kit.ground(), kit.earth(), below_the_level(), *scenery,
                                                                 navigation(MENU), screenshots()],
                             title="launchers.classic", hint="hint.classic_sling")


# --- the swipe kick's level ------------------------------------------------------------------

def bounds():
    """Walls just outside the playfield that keep the floating ball in view."""
    w, h = kit.VIEW_HALF_WIDTH, kit.VIEW_HALF_HEIGHT
    return [obj(f"Bound {name}", pos, [comp("BoxCollider2D", size=size, friction=0.2, bounciness=0.3)])
            for name, pos, size in (("Left", [-w - 0.5, 0], [1, 2 * h + 2]), ("Right", [w + 0.5, 0], [1, 2 * h + 2]),
                                    ("Top", [0, h + 0.5], [2 * w + 2, 1]))]


def kick_ball():
    return obj("Ball", [-2.8, -1.0, 0], [
        kit.sprite("ball.png", (0.6, 0.6), 5),
        comp("BallSpriteRandom", balls=kit.BALL_LOOKS),
        # Floating, and slowed by the air, so the drive sets a steady pace.
        comp("Rigidbody2D", mass=1.0, gravityScale=0, continuous=True, linearDrag=2.0, angularDrag=0.4),
        comp("CircleCollider2D", radius=0.29, friction=0.4, bounciness=0.3),
        comp("TrailRenderer", time=0.5, startWidth=0.3, endWidth=0.0, startColor=[1, 1, 1, 0.55],
             endColor=[1, 1, 1, 0], sortingOrder=4),
        comp("PlayerController2", speed=5, curveAfter=0.5, curveAmount=40),
    ], tag="Player")


def swipe_level():
    scenery = [
        kit.block(-0.4, -1.0, 0.5, 1.4, name="Wall"),
        kit.hinged_pin(1.8, 0.55, name="Hook 1"), kit.hinged_pin(2.5, 0.35, name="Hook 2"),
    ]
    # The swipe's ball is never spent, so a win keeps all three balls and
    # lights all three stars, as a one-shot win of a pin level does.
    return kit.with_hud_text([kit.camera(), kit.backdrop(), kit.referee(3), kick_ball()] + kit.hud() +
                             kit.presentation() + [kit.ground(), kit.earth(), *bounds(), *scenery, navigation(MENU),
                                                   screenshots()],
                             title="launchers.swipe", hint="hint.swipe_kick")


# --- the drag-and-throw's level ---------------------------------------------------------------

BALL_DEPTH = 1  # the thrown ball's plane in the 3D world


def throw_ball():
    doc = obj("ThrowBall", None, [
        kit.sprite("ball.png", (0.5, 0.5), 5),
        comp("Rigidbody3D", mass=5, useGravity=False, drag=0.05),
        comp("SphereCollider3D", radius=0.25, bounciness=0.3),
    ], tag="Player")
    doc["comment"] = "The drag-and-throw's ball. Written by tools/levels/make_launcher_scenes.py."
    return doc


def solid(name, x, y, w, h, picture="wall.png"):
    """Scenery that the 3D ball meets, drawn as the 2D scenery is."""
    return obj(name, [x, y, BALL_DEPTH], [
        kit.sprite(picture, (w, h), 2, tiled=True, tileSize=[0.4, 0.4]),
        comp("BoxCollider3D", size=[w, h, 2]),
    ])


GOAL_X, GOAL_Y, GOAL_W = 2.2, -0.6, 1.3


def goal_panel():
    return obj("GoalPanel", None, [ui.rect((0, 120), (820, 560)), ui.image("panel.png"), ui.pop_in()], children=[
        obj("Title", None, [ui.rect((0, 140), (700, 180)), ui.say("launchers.goal", 130, ui.GOLD, ui.BROWN, 9)]),
        ui.round_button("Again", (-150, -110), 200, "#ffb347", "icon_restart.png",
                        [ui.call("Navigation", "LauncherMenu", "Open", THROW)]),
        ui.round_button("Menu", (150, -110), 200, "#a883d8", "icon_prev.png", [ui.call("Navigation", "LauncherMenu", "Back")]),
    ], active=False)


def throw_level():
    top = kit.GROUND_TOP
    floor = obj("Floor", [0, top - 1, BALL_DEPTH], [comp("BoxCollider3D", size=[4 * kit.VIEW_HALF_WIDTH, 2, 2])])
    # The thrower turns its own object toward the pointer: that is the
    # barrel alone, the carriage under it stands still.
    thrower = obj("Cannon", [-2.3, top + 0.9], children=[
        obj("Base", [0, -0.3, 0.1], [kit.sprite("cannon_base.png", (0.72, 0.55), 4)]),
        obj("Barrel", None, [
            kit.sprite("cannon_barrel.png", (0.8, 0.4), 5, pivot=[0.25, 0.5]),
            comp("Trajectory", TrajectoryPointTemplate="TrajectoryDot", BallTemplate="ThrowBall"),
        ]),
    ])
    basket = [
        solid("Basket Left", GOAL_X - GOAL_W / 2, GOAL_Y + 0.35, 0.2, 0.9),
        solid("Basket Right", GOAL_X + GOAL_W / 2, GOAL_Y + 0.55, 0.2, 1.3),
        obj("Goal", [GOAL_X, GOAL_Y - 0.05, BALL_DEPTH], [
            kit.sprite("platform.png", (GOAL_W + 0.2, 0.3), 2),
            comp("BoxCollider3D", size=[GOAL_W, 0.2, 2]),
            comp("ThrowGoal", panel="Navigation/GoalPanel"),
        ]),
        solid("Post", GOAL_X, (GOAL_Y + top) / 2 - 0.1, 0.3, GOAL_Y - top - 0.2),
        solid("Screen", 0.2, top + 1.6, 0.4, 3.2),
    ]
    return [kit.camera(), kit.backdrop(), kit.ground(), kit.earth(), floor, thrower, *basket,
            navigation(MENU, [throw_hint(), goal_panel()]), screenshots()] + kit.presentation()


THROW_HINT = "hint.drag_throw"


def throw_hint():
    """The hint at the top, on the pin levels' info panel picture, clear of
    the goal panel."""
    return obj("Hint", None, [ui.rect((0, -200), (900, 240), anchor=(0.5, 1)), ui.image("info_panel.png", raycast=False)],
               children=[obj("Text", None, [ui.rect((0, 8), (800, 190)), ui.say(THROW_HINT, 52, ui.BROWN)])])


# --- the win panel's share button ---------------------------------------------------------------

# --- output --------------------------------------------------------------------------------------

def write_scene(name, parts, comment):
    ui.write(os.path.join(DATA, "scenes", name + ".json"), {"comment": comment, "objects": kit.flatten(parts)})


def main():
    write_scene(MENU, launchers_menu(), "The older launchers, one button each, and the way back to the main menu. "
                "Written by tools/levels/make_launcher_scenes.py.")
    write_scene(CLASSIC, classic_level(), "A pin level thrown with the older slingshot, whose spring alone "
                "launches the ball; its straight line aims. Written by tools/levels/make_launcher_scenes.py.")
    write_scene(SWIPE, swipe_level(), "A swipe drives the floating ball; the swipe's bends push it sideways, "
                "around the wall into the pins. Written by tools/levels/make_launcher_scenes.py.")
    write_scene(THROW, throw_level(), "Drag anywhere and let go: the ball flies along the dotted arc, once, "
                "over the screen into the basket. Written by tools/levels/make_launcher_scenes.py.")
    ui.write(os.path.join(DATA, "templates", "ThrowBall.json"), throw_ball())
    build_path = os.path.join(DATA, "scenes", "build.json")
    with open(build_path, encoding="utf-8") as f:
        build = json.load(f)
    build["scenes"] = [s for s in build["scenes"] if s not in SCENES] + SCENES
    with open(build_path, "w", encoding="utf-8") as f:
        json.dump(build, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
