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
             stretch="stretch.wav", release="release.wav", lostEffect="BallPuff"),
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


def nudged(parts, moves):
    """The level with the named pieces moved by (dx, dy): the smallest change
    of a layout, for a level whose winning shots all hang on a hair."""
    if not moves:
        return parts
    out = []
    for p in parts:
        if isinstance(p, list):
            out.append(nudged(p, moves))
            continue
        if isinstance(p, dict) and p.get("name") in moves:
            dx, dy = moves[p["name"]]
            x, y = p["position"][:2]
            p = dict(p, position=[round(x + dx, 4), round(y + dy, 4)] + list(p["position"][2:]))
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


# --- gadgets -----------------------------------------------------------------------
# Each places a template of data/templates/ with the wiring a level needs. Names
# that other objects refer to (a switch's target, a swing's far end) are the
# placed object's own, so pass `name` when something must point at it.

def _template(template):
    with open(os.path.join(DATA, "templates", f"{template}.json")) as f:
        return json.load(f)


def _placed(template, name, position, rotation=None, components=None, children=None):
    piece = {"template": template, "name": name, "position": [round(v, 4) for v in position]}
    if rotation:
        piece["rotation"] = rotation
    if components:
        piece["components"] = components
    if children:
        piece["children"] = children
    return piece


def bounce_pad(x, on_top_of=GROUND_TOP, angle=0.0, magnitude=None, name=None):
    """A spring pad standing on `on_top_of` (turned by `angle` about its centre)."""
    return _placed("BouncePad", name or _name("Pad"), [x, on_top_of + 0.3], angle,
                   [comp("Bounce", magnitude=magnitude)] if magnitude else None)


PORTAL_TINTS = ["#b58cff", "#5fd0ff", "#ffb85f"]


def teleporter(a, b, a_turn=0.0, b_turn=0.0, tint=0, name=None):
    """Two portals at `a` and `b`, their ways out turned by `a_turn` and `b_turn`
    degrees from straight up (90 points left, -90 right); `tint` picks the
    rings' colour, so that two pairs in a level can be told apart."""
    base = name or _name("Teleporter")
    ring = [comp("SpriteRenderer", color=PORTAL_TINTS[tint % len(PORTAL_TINTS)])]
    return obj(base, None, [
        comp("Teleport", A=f"{base}/A", B=f"{base}/B", disabledTime=0.5, flash="TeleportFlash"),
        comp("AudioSource", clip="teleport.wav", volume=0.8),
    ], children=[_placed("PortalA", "A", a, a_turn, ring), _placed("PortalB", "B", b, b_turn, ring)])


def magnet(x, y, angle=0.0, name=None):
    """A magnet whose poles point down (or turned by `angle`)."""
    return _placed("Magnet", name or _name("Magnet"), [x, y], angle)


def bubble(x, y, name=None):
    return _placed("Bubble", name or _name("Bubble"), [x, y])


def flipper(x, y, lower=-25, upper=35, name=None):
    """A paddle hinged at (x, y) pointing right, kicked up by a tap near it."""
    paddle = None
    if (lower, upper) != (-25, 35):
        paddle = [obj("Paddle", None, [comp("HingeJoint2D", lowerAngle=lower, upperAngle=upper)])]
    piece = _placed("Flipper", name or _name("Flipper"), [x, y])
    if paddle:
        # The paddle is the template's own child: its limits are set on a copy.
        tpl = _template("Flipper")
        for child in tpl["children"]:
            if child["name"] == "Paddle":
                for c in child["components"]:
                    if c["type"] == "HingeJoint2D":
                        c.update(lowerAngle=lower, upperAngle=upper)
        tpl.pop("comment", None)
        tpl.update(name=piece["name"], position=piece["position"])
        return tpl
    return piece


def with_border(parts):
    """The level with the border that removes what leaves the field in place of
    the frame's plain play area."""
    out = []
    for p in parts:
        if isinstance(p, dict) and p.get("name") == "Play Area":
            out.append({"template": "LevelBorder", "name": "Border"})
        else:
            out.append(p)
    return out


def with_hud_text(parts, **fields):
    """The level with text of its own on the one HUD template: `hint` for the
    info panel, `title` for the level label. Only the text is set on the
    level's HUD; its layout and panels stay the template's."""
    out = []
    for p in parts:
        if isinstance(p, dict) and p.get("template") == "LevelHud":
            p = dict(p)
            own = next((c for c in p.get("components", []) if c["type"] == "ButtonCanvas"), None)
            if own is None:
                own = comp("ButtonCanvas")
                p["components"] = p.get("components", []) + [own]
            own.update(fields)
        out.append(p)
    return out


def with_hint(parts, text):
    """The level with its own hint in the HUD's info panel, in place of the
    first level's."""
    return with_hud_text(parts, hint=text)


def laser(x, y, angle=0.0, blinking=True, start_after=1.5, every=1.0, name=None):
    """A laser whose emitter is at (x, y) and whose beam reaches 3 units along
    `angle` (0: to the right) to the receiver; a blinking one switches every
    `every` seconds from `start_after` on."""
    fields = {"onOff": blinking}
    if blinking:
        fields.update(startAfter=start_after, onOffDelay=every)
    return _placed("Laser", name or _name("Laser"), [x, y], angle, [comp("Laser", **fields)])


def bomb(x, y, name=None):
    return _placed("Bomb", name or _name("Bomb"), [x, y])


def cannon(x, on_top_of, left=False, interval=2.5, power=60, name=None):
    """A cannon on its carriage standing on `on_top_of`, firing to the right (or left)."""
    fields = {"interval": interval, "power": power}
    if left:
        fields.update(left=True, right=False)
    return _placed("Cannon", name or _name("Cannon"), [x, on_top_of + 0.45], None, [comp("Cannon", **fields)])


SWITCH_MODES = ("animStart", "objDisappear", "animStop", "cannonStart", "fanStart", "fanStop", "objAppear")


def push_switch(x, on_top_of, target, mode, angle=0.0, name=None):
    """A push switch standing on `on_top_of` that acts on the object named `target`."""
    assert mode in SWITCH_MODES, mode
    return _placed("PushSwitch", name or _name("Switch"), [x, on_top_of + 0.19], angle,
                   [comp("ButtonLvl4", target=target, **{mode: True})])


def moving_platform(x, y, pins=(), start_after=1.0, name=None):
    """A plank at (x, y) sliding 1.5 to the right and back, with pins standing on
    it at the given offsets from its centre."""
    tpl = _template("MovingPlatform")
    tpl.pop("comment", None)
    tpl.update(name=name or _name("Platform"), position=[round(x, 4), round(y, 4)])
    for c in tpl["components"]:
        if c["type"] == "MovingPlatform":
            c["startAfter"] = start_after
    deck = tpl["children"][0]
    deck["children"] = [pin(dx, 0.15, name=f"Pin {i + 1}", movingPlatform=True) for i, dx in enumerate(pins)]
    return tpl


def swinger(x, y, end, speed=0.8, spin=None, pins=(), name=None):
    """A plank swinging between (x, y) and `end` (it shows at `end` first),
    spinning at `spin` (ten degrees a second a unit) when given, with pins on it."""
    base = name or _name("Swinger")
    fields = {"moveSpeed": speed, "endPos": f"{base} End"}
    if spin:
        fields.update(isRotate=True, rotateSpeed=spin)
    return [
        _placed("Swinger", base, [x, y], None, [comp("MoverRotator", **fields)],
                [pin(dx, 0.15, name=f"Pin {i + 1}", movingPlatform=True) for i, dx in enumerate(pins)] or None),
        obj(f"{base} End", list(end)),
    ]


def spinner(x, y, speed=60, name=None):
    return _placed("Spinner", name or _name("Spinner"), [x, y], None, [comp("TriangleRotator", speed=speed)])


def fan(x, on_top_of=GROUND_TOP, name=None):
    """A fan standing on `on_top_of`, blowing up a 2.4-unit column."""
    return _placed("Fan", name or _name("Fan"), [x, on_top_of + 0.47])
