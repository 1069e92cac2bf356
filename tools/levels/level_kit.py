"""Building blocks of the pin-game level scenes.

Every level shares the same frame (camera, backdrop, ground, sling, ball,
referee, play area); what differs is the pins and scenery placed with the
helpers below. `write_level` turns a list of placed pieces into the scene file
data/scenes/<name>.json.
"""
import json
import math
import os

DATA = os.path.join(os.path.dirname(__file__), "..", "..", "data")

# The designed playfield, portrait 9:16 and centred on the camera: every
# screen shows all of it, and a screen of another shape sees more around it.
VIEW_HALF_HEIGHT = 6.0
VIEW_HALF_WIDTH = 3.375
# The most that a screen shows around the playfield, for shapes up to 2.4:1
# either way (21:9 phones, 2560 x 1080 monitors): the scenery's pictures
# reach this far (tools/art/make_art.py draws the backdrop to this size). The
# colliders keep to the playfield.
WIDEST_SCREEN = 2.4
SCENERY_HALF_WIDTH = VIEW_HALF_HEIGHT * WIDEST_SCREEN + 0.2
SCENERY_HALF_HEIGHT = VIEW_HALF_WIDTH * WIDEST_SCREEN + 0.2
GROUND_TOP = -4.6
SLING_X = -1.8
SLING_HEIGHT = 2.0
# Where the bands meet the fork tips, relative to the sling's centre.
TIP_DX, TIP_DY = 0.23, 0.71
SLING_Y = GROUND_TOP + SLING_HEIGHT / 2
REST = (SLING_X, SLING_Y + TIP_DY)  # the ball waits between the tips
PIN_HALF_HEIGHT = 0.45


def comp(type_, **fields):
    d = {"type": type_}
    d.update(fields)
    return d


def obj(name, position=None, components=None, children=None, **extra):
    d = {"name": name}
    if position is not None:
        d["position"] = [round(v, 4) for v in position]
    d.update(extra)
    if components:
        d["components"] = components
    if children:
        d["children"] = children
    return d


def sprite(file, size, order, color=None, **more):
    c = comp("SpriteRenderer", sprite=file, size=list(size), sortingOrder=order, **more)
    if color is not None:
        c["color"] = color
    return c


# --- the shared frame --------------------------------------------------------

def camera():
    return obj("Main Camera", [0, 0, -10], [comp("Camera", orthographicSize=VIEW_HALF_HEIGHT,
                                                  minVisibleWidth=2 * VIEW_HALF_WIDTH,
                                                  backgroundColor="#8fd3f4")], tag="MainCamera")


# The levels' scenery by block of thirty build indices (Background picks one
# by the scene's place in the build list): levels 1-29, 30-59, 60-89, 90-119
# and 120-149. The menus and levels 150 on keep the scene's own picture.
BACKDROPS = ["backdrop_meadow.png", "backdrop_lake.png", "backdrop_autumn.png", "backdrop_desert.png",
             "backdrop_dusk.png"]


def backdrop(picture="background.png"):
    """The sky and hills, one picture as wide and tall as any screen shows."""
    return obj("Backdrop", [0, 0, 5], [
        sprite(picture, (round(2 * SCENERY_HALF_WIDTH, 4), round(2 * SCENERY_HALF_HEIGHT, 4)), -100),
        comp("Background", bgs=BACKDROPS)])


TURF_DEPTH = 1.5  # the grass picture's height below the grass line


def ground(left=-VIEW_HALF_WIDTH - 1, right=VIEW_HALF_WIDTH + 1, name="Ground", turf_from=None, turf_to=None):
    """Solid ground from `left` to `right`; its grass shows from `turf_from`
    to `turf_to` (by default out to the edges of the widest screen)."""
    width = right - left
    depth = 2.0
    turf_from = -SCENERY_HALF_WIDTH if turf_from is None else turf_from
    turf_to = SCENERY_HALF_WIDTH if turf_to is None else turf_to
    centre = (left + right) / 2
    return obj(name, [centre, GROUND_TOP - depth / 2], [
        comp("BoxCollider2D", size=[width, depth], friction=0.8),
    ], children=[obj("Turf", [(turf_from + turf_to) / 2 - centre, depth / 2 - TURF_DEPTH / 2], [
        sprite("ground.png", (round(turf_to - turf_from, 4), TURF_DEPTH), -10, tiled=True,
               tileSize=[TURF_DEPTH * 4, TURF_DEPTH])])])


def earth():
    """Plain earth under the grass and the pool, down to the bottom of the tallest screen."""
    top = GROUND_TOP - TURF_DEPTH + 0.1
    bottom = -SCENERY_HALF_HEIGHT
    return obj("Earth", [0, (top + bottom) / 2, 1], [
        sprite("earth.png", (round(2 * SCENERY_HALF_WIDTH, 4), round(top - bottom, 4)), -12, tiled=True, tileSize=[3, 3])])


def water(left, right, name="Down"):
    """A pool sunk into the ground: pins that fall in are knocked out."""
    width = right - left
    return [
        obj(name, [(left + right) / 2, GROUND_TOP - 0.45], [
            comp("BoxCollider2D", size=[width, 0.6], isTrigger=True),
        ], layer=2, children=[obj("Water", [0, 0.35 - 0.8], [
            sprite("down_zone.png", (width, 1.6), -11, tiled=True, tileSize=[3.2, 1.6])])]),
        obj(name + " Floor", [(left + right) / 2, GROUND_TOP - 1.2], [comp("BoxCollider2D", size=[width, 0.4])]),
    ]


def play_area():
    return obj("Play Area", [0, 2.5], [comp("BoxCollider2D", size=[2 * VIEW_HALF_WIDTH + 2.5, 2 * VIEW_HALF_HEIGHT + 7],
                                            isTrigger=True)], tag="Outside", layer=2)


def referee(balls=3, popup_delay=2.0, main_menu=False):
    return obj("GameManager", None, [comp("GameManagerNew", noOfBalls=balls, popupDelay=popup_delay,
                                          confetti="Confetti", mainMenu=main_menu)], tag="GameManager")


def sling():
    band = dict(startWidth=0.1, endWidth=0.07, texture="band.png", startColor="#7a3b22", endColor="#8c4a2a")
    return obj("Sling", [SLING_X, SLING_Y], children=[
        obj("SlingBack", [0, 0, 0.1], [sprite("sling_back.png", (0.8, SLING_HEIGHT), 1)]),
        obj("BandBack", [TIP_DX, TIP_DY], [comp("LineRenderer", sortingOrder=2, **band)]),
        obj("BandFront", [-TIP_DX, TIP_DY], [comp("LineRenderer", sortingOrder=6, **band)]),
        obj("SlingFront", [0, 0, -0.1], [sprite("sling_front.png", (0.8, SLING_HEIGHT), 7)]),
        obj("Patch", [0, TIP_DY - 0.05], [
            sprite("pouch.png", (0.5, 0.35), 4),
            comp("Rigidbody2D", mass=0.15, gravityScale=0, linearDrag=2, fixedRotation=True),
            comp("SpringJoint2D", autoConfigureConnectedAnchor=False,
                 connectedAnchor=[REST[0], REST[1] - 0.05], distance=0.005, frequency=2.5, dampingRatio=0.4),
            comp("BoxCollider2D", size=[0.5, 0.3], isTrigger=True, enabled=False),
        ], layer=2),
    ])


# The looks a ball may have; each ball on the sling picks one.
BALL_LOOKS = ["ball.png", "ball_purple.png", "ball_navy.png"]


def ball():
    return obj("Ball", [REST[0], REST[1], 0], [
        sprite("ball.png", (0.6, 0.6), 5),
        comp("BallSpriteRandom", balls=BALL_LOOKS),
        comp("Rigidbody2D", mass=2.5, gravityScale=0, continuous=True, linearDrag=0.05, angularDrag=0.4),
        comp("CircleCollider2D", radius=0.29, friction=0.4, bounciness=0.25),
        comp("SpringJoint2D", autoConfigureConnectedAnchor=False, connectedAnchor=list(REST),
             distance=0.005, frequency=3, dampingRatio=0.6),
        comp("TrailRenderer", time=0.3, startWidth=0.3, endWidth=0.0, startColor=[1, 1, 1, 0.55],
             endColor=[1, 1, 1, 0], sortingOrder=4),
        comp("AudioSource"),
        comp("PlayerController1New", ball="Ball", maxStretch=1.1, startingWidth=0.11, endingWidth=0.07,
             lr1="Sling/BandBack", lr2="Sling/BandFront", patch="Sling/Patch",
             stretch="stretch.wav", release="release.wav"),
        comp("TrajectoryNew2", TrajectoryPointTemplate="TrajectoryDot", maxStretch=2.0, power=15,
             numOfTrajectoryPoints=28),
    ], tag="Player")


def hud():
    """The level's HUD, once its template is there."""
    if os.path.exists(os.path.join(DATA, "templates", "LevelHud.json")):
        return [{"template": "LevelHud"}]
    return []


def presentation():
    """The fade between scenes and the music, once their templates are there."""
    return [{"template": name} for name in ("SceneFade", "Music")
            if os.path.exists(os.path.join(DATA, "templates", name + ".json"))]


def kerbs():
    """Low stops just outside the playfield, so a ball rolling along the grass
    stays in play; a wider screen shows them as stone posts."""
    return [obj(f"Kerb {side}", [side * (VIEW_HALF_WIDTH + 0.35), GROUND_TOP + 0.4],
                [comp("BoxCollider2D", size=[0.5, 0.8], friction=0.8),
                 sprite("wall.png", (0.5, 0.8), 2, tiled=True, tileSize=[0.5, 0.4])]) for side in (-1, 1)]


def frame(balls=3, pool=None):
    parts = [camera(), backdrop(), play_area(), referee(balls), sling(), ball()] + hud() + presentation() + kerbs()
    if pool:
        left, right = pool
        parts += [ground(right=left, name="Ground Left", turf_to=left),
                  ground(left=right, name="Ground Right", turf_from=right)]
        parts += water(left, right)
    else:
        parts.append(ground())
    parts.append(earth())
    return parts


# --- scenery and pins ----------------------------------------------------------

_count = {"n": 0}


def _name(base):
    _count["n"] += 1
    return f"{base} {_count['n']}"


def plank(x, y, width=2.0, angle=0.0, name=None):
    """A static wooden plank; its top is 0.15 above y."""
    return obj(name or _name("Plank"), [x, y], [
        sprite("platform.png", (width, 0.3), 2),
        comp("BoxCollider2D", size=[width, 0.26], friction=0.8),
    ], rotation=angle)


def ledge(x, y, width=1.0, name=None):
    """A small stone ledge; its top is 0.125 above y."""
    return obj(name or _name("Ledge"), [x, y], [
        sprite("wall.png", (width, 0.25), 2, tiled=True, tileSize=[0.25, 0.25]),
        comp("BoxCollider2D", size=[width, 0.25], friction=0.8),
    ])


def block(x, y, w, h, name=None):
    return obj(name or _name("Wall"), [x, y], [
        sprite("wall.png", (w, h), 2, tiled=True, tileSize=[0.4, 0.4]),
        comp("BoxCollider2D", size=[w, h], friction=0.7),
    ])


def pin(x, on_top_of, name=None, **pin_fields):
    """A pin standing with its foot at height `on_top_of`."""
    piece = {"template": "Pin", "name": name or _name("Pin"), "position": [x, on_top_of + PIN_HALF_HEIGHT + 0.005]}
    if pin_fields:
        piece["components"] = [comp("Pins", **pin_fields)]
    return piece


def hinged_pin(x, y, name=None):
    """A pin hanging from a hook at (x, y); a knock drops it."""
    base = name or _name("Hook")
    return obj(base, [x, y], [
        sprite("hinge.png", (0.25, 0.25), 4),
        comp("Rigidbody2D", bodyType="Static"),
    ], children=[
        {"template": "Pin", "name": "Pin", "position": [0, -0.5], "components": [
            comp("Pins", hinged=True),
            comp("HingeJoint2D", connectedBody=base, anchor=[0, 0.45]),
        ]},
        obj("Cord", [0, -0.02], [sprite("chain_link.png", (0.1, 0.16), 3)]),
    ])


HOLDER_SIZE = 0.5
# Below the holder's centre: where its ring is, and where the pin's top hangs.
HOLDER_RING_Y = -0.16
HELD_PIN_TOP_Y = -0.3


def held_pin(x, y, name=None):
    """A pin on a holder at (x, y): a bracket welded in the air with a pin
    hinged below it. The ball touching either, or anything striking the
    holder hard, breaks the holder loose; it drops and so does the pin.
    """
    base = name or _name("Holder")
    return obj(base, [x, y], [
        sprite("holder.png", (HOLDER_SIZE, HOLDER_SIZE), 4),
        # Dynamic, so that once its weld is gone it falls.
        comp("Rigidbody2D", mass=0.3, angularDrag=0.5),
        comp("BoxCollider2D", size=[HOLDER_SIZE * 0.9, 0.2], offset=[0, 0.14], friction=0.6),
        comp("BoxCollider2D", size=[0.16, 0.42], offset=[0, -0.05], friction=0.6),  # stem and ring
        comp("FixedJoint2D"),
        comp("AudioSource", clip="holder_break.wav", volume=0.8),
        comp("PinHolder", particles="PinBurst"),
    ], children=[
        # The pin must come first, the link second: the link goes with the pin.
        {"template": "Pin", "name": "Pin", "position": [0, HELD_PIN_TOP_Y - PIN_HALF_HEIGHT], "components": [
            comp("Pins", hinged=True),
            comp("HingeJoint2D", connectedBody=base, anchor=[0, PIN_HALF_HEIGHT]),
        ]},
        obj("Link", [0, (HOLDER_RING_Y + HELD_PIN_TOP_Y) / 2], [
            sprite("chain_link.png", (0.09, HOLDER_RING_Y - HELD_PIN_TOP_Y + 0.1), 3)]),
    ])


def chained_pin(x, top, links=3, name=None):
    """A pin on a chain hanging from an anchor at (x, top)."""
    base = name or _name("Chain")
    link_h = 0.3
    children = []
    prev = base
    for i in range(links):
        lname = f"Link {i + 1}"
        children.append(obj(lname, [0, -link_h / 2 - i * link_h], [
            sprite("chain_link.png", (0.15, link_h), 3),
            comp("Rigidbody2D", mass=0.08, angularDrag=1.0),
            comp("HingeJoint2D", connectedBody=prev, anchor=[0, link_h / 2]),
        ]))
        prev = f"{base}/{lname}"
    pin_y = -links * link_h - PIN_HALF_HEIGHT
    children.append({"template": "Pin", "name": "Pin", "position": [0, pin_y], "components": [
        comp("Pins", chained=True),
        comp("HingeJoint2D", connectedBody=prev, anchor=[0, PIN_HALF_HEIGHT]),
    ]})
    return obj(base, [x, top], [sprite("hinge.png", (0.25, 0.25), 4), comp("Rigidbody2D", bodyType="Static")],
               children=children)


def teleport_pin(a, b, interval=2.0, name=None):
    """A pin that jumps between two ledges whose tops are at a and b (x, y)."""
    return [ledge(a[0], a[1] - 0.125), ledge(b[0], b[1] - 0.125),
            pin(a[0], a[1], name=name, teleport=True, teleportB=[b[0], b[1] + PIN_HALF_HEIGHT + 0.005],
                teleportInterval=interval)]


def riding_pin(x, y, travel=0.6, speed=0.6, width=1.2, across=False, name=None):
    """A pin standing on a lift that rises and sinks by `travel` about (x, y).

    With `across` the lift swings left and right instead.
    """
    base = name or _name("Carrier")
    start = [travel, 0] if across else [0, travel]
    return obj(base, [x, y], children=[
        obj("Lift", start, [
            sprite("platform.png", (width, 0.3), 2),
            comp("Rigidbody2D", bodyType="Kinematic"),
            comp("BoxCollider2D", size=[width, 0.26], friction=1.0),
            comp("CircularMotion", speed=speed, width=travel if across else 0, height=0 if across else travel,
                 delaytimer=0 if across else math.pi / 2),
        ], children=[pin(0, 0.15, name="Pin", movingPlatform=True)]),
    ])


# --- output ----------------------------------------------------------------------

def flatten(parts):
    out = []
    for p in parts:
        if isinstance(p, list):
            out.extend(flatten(p))
        else:
            out.append(p)
    return out


def write_scene(name, parts, comment=None):
    doc = {}
    if comment:
        doc["comment"] = comment
    doc["objects"] = flatten(parts)
    path = os.path.join(DATA, "scenes", f"{name}.json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    _count["n"] = 0
    return path
