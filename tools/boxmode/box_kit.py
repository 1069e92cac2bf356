"""The pieces of the box-throw mode's world: the box, walls, push buttons and
their gates, fans, deflecting boards, magic portals, the ball and the small
templates the throw clones.

Everything the ball meets lies across the throw plane z = 0: the thrower puts
every point of a throw on that plane, so the ball never leaves it. Objects are
1 unit deep so that they look solid from the camera, which stands 10 units in
front of the plane (see make_box_game.py).
"""
import math

from level_kit import comp, obj  # noqa: F401  (shared with the pin game's tools)


def art(name):
    return "boxmode/" + name


BANDS = ["blue", "green", "pink", "purple", "yellow", "black"]
BAND_FIELDS = ["TBlue", "TGreen", "TPink", "TPurple", "TYellow", "TBlack"]

DEPTH = 1.0          # of everything on the plane
WALL_T = 0.1         # a box side's thickness, world units
BOX_H = 1.1          # outer height of a box
CAP_T = 0.08
BALL_RADIUS = 0.22


def r4(v):
    return round(v, 4)


def themed(prefix):
    return {f: art(f"theme_{prefix}_{b}.png") for f, b in zip(BAND_FIELDS, BANDS)}


def mesh(kind, color=None, texture=None, unlit=False, order=None):
    c = comp("MeshRenderer", mesh=kind)
    if color is not None:
        c["color"] = color
    if texture:
        c["texture"] = texture
    if unlit:
        c["unlit"] = True
    if order is not None:
        c["sortingOrder"] = order
    return c


def box_collider(size, center=None, trigger=False):
    c = comp("BoxCollider3D", size=[r4(v) for v in size])
    if center is not None:
        c["center"] = [r4(v) for v in center]
    if trigger:
        c["isTrigger"] = True
    return c


def anim(states, default, transitions):
    return comp("Animator", defaultState=default, states=states, transitions=transitions)


def state(name, tracks, length):
    return {"name": name, "clip": {"length": length, "tracks": tracks}}


def track(prop, keys, target=""):
    return {"target": target, "property": prop, "keys": keys, "ease": "smooth"}


def on_trigger(trigger, to):
    return {"from": "Any", "to": to, "trigger": trigger}


# --- the box -------------------------------------------------------------------------

def _cap_pose(hinge_x, top_y, length, side, opened):
    """A lid flap turning about its outer hinge: flat over its half of the
    mouth when closed, leaning out and up when open. Its centre and turn."""
    angle = (115.0 if opened else 0.0) * (-side)
    a = math.radians(angle)
    cx, cy = -side, 0.0  # from the hinge towards the middle, when closed
    dx, dy = cx * math.cos(a) - cy * math.sin(a), cx * math.sin(a) + cy * math.cos(a)
    return [r4(hinge_x + dx * length / 2), r4(top_y + CAP_T / 2 + dy * length / 2), 0], r4(angle)


def crate(x, y, width, level):
    """The box of a level, its bottom centre at (x, y). Children in the order
    BoxScript reads them: 0 the win object, 1 the body, 2 and 3 the caps."""
    h = BOX_H
    tl = WALL_T / width   # the sides' thickness in the body's own units
    tf = WALL_T / h
    inner = width - 2 * WALL_T
    top = h
    cap_w = width / 2
    caps = []
    poses = {}
    for side, name in ((-1, "CapLeft"), (1, "CapRight")):
        hinge = side * width / 2
        open_pos, open_rot = _cap_pose(hinge, top, cap_w, side, True)
        shut_pos, shut_rot = _cap_pose(hinge, top, cap_w, side, False)
        poses[name] = (open_pos, open_rot, shut_pos, shut_rot)
        caps.append(obj(name, open_pos, [mesh("Box", texture=art("theme_cap_blue.png")),
                                         box_collider([1, 1, 1])],
                        rotation=open_rot, scale=[r4(cap_w), CAP_T, DEPTH]))
    win = obj("WinObj", [0, r4(WALL_T + 0.06), 0], [
        mesh("Cylinder", color="#ffd23f"),
        box_collider([1, 1, 1]),
        comp("WinObjScript"),
    ], tag="WinObj", scale=[r4(inner * 0.8), 0.12, 0.6])
    body = obj("Box", [0, r4(h / 2), 0], [
        mesh("OpenBox", texture=art("theme_box_blue.png")),
        box_collider([tl, 1, 1], [-0.5 + tl / 2, 0, 0]),
        box_collider([tl, 1, 1], [0.5 - tl / 2, 0, 0]),
        box_collider([1, tf, 1], [0, -0.5 + tf / 2, 0]),
    ], scale=[r4(width), h, DEPTH])
    face = lambda name, picture, active: obj(name, [0, r4(h * 0.45), -0.52], [
        mesh("Quad", texture=art(picture), unlit=True, order=2)], scale=[0.62, 0.62, 1], active=active)
    light = obj("SignalLight", [0, r4(h + 0.55), -0.6], [
        comp("Light", lightType="Point", color=[1, 0, 0, 1], intensity=1.6, range=3.0)])
    bulb = obj("Bulb", [r4(width / 2 - 0.12), r4(h - 0.18), -0.52], [mesh("Sphere", color="#ff5a4a", unlit=True)],
               scale=[0.14, 0.14, 0.14])
    blast = obj("Blast", [0, r4(h + 0.1), -0.3], [comp(
        "ParticleSystem", sprite=art("spark.png"), burstCount=36, lifetime=0.9, speed=3.2, startSize=0.28,
        endSize=0.04, gravity=3.0, playOnAwake=False, palette=["#ffe066", "#ff7ab6", "#7fe3ff", "#ffffff"])])
    tracks_open, tracks_shut = [], []
    for name, (op, orot, sp, srot) in poses.items():
        tracks_open += [track("position", [[0, sp], [0.3, op]], name), track("rotation", [[0, srot], [0.3, orot]], name)]
        tracks_shut += [track("position", [[0, op], [0.3, sp]], name), track("rotation", [[0, orot], [0.3, srot]], name)]
    animator = anim([state("Open", tracks_open, 0.3), state("Closed", tracks_shut, 0.3)], "Open",
                    [on_trigger("CloseTrigger", "Closed"), on_trigger("OpenTrigger", "Open")])
    # The first state's start pose is the closed one: keep the open pose from
    # the first frame on by starting at the end of the opening.
    animator["states"][0]["clip"]["tracks"] = [
        track("position", [[0, poses[n][0]]], n) for n in poses] + [
        track("rotation", [[0, poses[n][1]]], n) for n in poses]
    animator["states"].append(state("Opening", tracks_open, 0.3))
    animator["transitions"][1]["to"] = "Opening"
    return obj("Crate", [r4(x), r4(y), 0], [
        animator,
        comp("BoxScript", signalLight="Crate/SignalLight", blastPart="Crate/Blast",
             smileFace="Crate/SmileFace", cryingFace="Crate/CryingFace", idleFace="Crate/IdleFace"),
    ], children=[win, body] + caps + [
        face("IdleFace", "face_idle.png", True), face("SmileFace", "face_smile.png", False),
        face("CryingFace", "face_crying.png", False), light, bulb, blast])


# --- scenery and gadgets ----------------------------------------------------------------

_count = {"n": 0}


def _name(base):
    _count["n"] += 1
    return f"{base} {_count['n']}"


def reset_names():
    _count["n"] = 0


def wall(x, y, w, h, angle=0.0, name=None, texture="wall.png", color=None):
    """A solid slab centred at (x, y), w by h, turned `angle` degrees."""
    o = obj(name or _name("Wall"), [r4(x), r4(y), 0], [mesh("Box", texture=art(texture), color=color),
                                                   box_collider([1, 1, 1])],
            scale=[r4(w), r4(h), DEPTH])
    if angle:
        o["rotation"] = r4(angle)
    return o


def deflector(x, y, length, angle, name=None):
    """A short turned board the ball glances off."""
    return wall(x, y, length, 0.16, angle, name or _name("Deflector"), texture="wall.png", color="#bfe8ff")


def push_button(x, y, gate_x, gate_y, gate_w, facing=0.0, name=None):
    """A button on a post at (x, y), its dome facing `facing` degrees from up,
    and the trapdoor it lowers: a lid over (gate_x, gate_y), hinged on its
    left end, that swings down while the button is in."""
    name = name or _name("PushButton")
    gate_rig = name + " Gate"
    hinge = gate_x - gate_w / 2
    shut = [r4(gate_w / 2), 0, 0]
    a = math.radians(-80)
    down = [r4(gate_w / 2 * math.cos(a)), r4(gate_w / 2 * math.sin(a)), 0]
    gate = obj(gate_rig, [r4(hinge), r4(gate_y), 0], [
        anim([state("Up", [track("position", [[0, down], [0.2, shut]], "Lid"),
                           track("rotation", [[0, -80], [0.2, 0]], "Lid")], 0.2),
              state("Down", [track("position", [[0, shut], [0.2, down]], "Lid"),
                             track("rotation", [[0, 0], [0.2, -80]], "Lid")], 0.2)], "Up",
             [on_trigger("DownTrigger", "Down"), on_trigger("UpTrigger", "Up")]),
    ], children=[obj("Lid", shut, [mesh("Box", texture=art("wall.png"), color="#ffb347"), box_collider([1, 1, 1])],
                     scale=[r4(gate_w), 0.14, DEPTH]),
                 obj("Hinge", [0, 0, -0.52], [mesh("Cylinder", color="#5a4a3a")], rotation=[90, 0, 0],
                     scale=[0.16, 0.1, 0.16])])
    base = obj(name + " Base", [r4(x), r4(y), 0], [mesh("Box", texture=art("push_button_base.png"))],
               rotation=r4(facing), scale=[0.7, 0.16, DEPTH])
    up = math.radians(facing + 90)
    bx, by = x + 0.14 * math.cos(up), y + 0.14 * math.sin(up)
    button = obj(name, [r4(bx), r4(by), 0], [
        mesh("Cylinder", texture=art("push_button.png"), color="#ff4d6d"),
        box_collider([1, 1, 1]),
        comp("PushButtonScript", TaskAnim=gate_rig),
    ], rotation=r4(facing), scale=[0.5, 0.14, 0.5])
    return [base, button, gate]


def fan(x, y, name=None):
    """A fan whose air column rises from (x, y): from 1 unit left of it to half
    a unit right, everything above it."""
    name = name or _name("Fan")
    air = name + " Air"
    return [
        obj(name + " Housing", [r4(x - 0.25), r4(y - 0.25), 0], [mesh("Box", color="#6b7a8f")],
            scale=[1.6, 0.3, DEPTH]),
        obj(name, [r4(x), r4(y), -0.3], [mesh("Quad", texture=art("fan_blades.png"), unlit=True, order=3),
                                         comp("FanScript", FanAirPart=air)], scale=[0.9, 0.9, 1]),
        obj(air, [r4(x), r4(y), 0], [comp("ParticleSystem", sprite=art("puff.png"), burstCount=0, loop=True,
                                          rate=18, lifetime=1.2, speed=3.0, spreadAngle=25, direction=90,
                                          startSize=0.35, endSize=0.7, startColor=[1, 1, 1, 0.55],
                                          endColor=[1, 1, 1, 0])]),
    ]


def portal(entry, exit_, size=0.8):
    """The magic portal pair: the ball that touches the entry (a sphere
    `size` across) comes out of the exit at the same offset, bounced off the
    entry's face."""
    def sparkle(tint):
        return obj("Sparkle", [0, 0, -0.3], [comp("ParticleSystem", sprite=art("spark.png"), burstCount=24,
                                                 lifetime=0.6, speed=2.4, startSize=0.22, playOnAwake=False,
                                                 palette=[tint, "#ffffff"])])
    return [
        obj("Absorver", [r4(entry[0]), r4(entry[1]), 0], [mesh("Sphere", texture=art("portal_in.png"), unlit=True),
                                                          comp("SphereCollider3D", radius=0.5)],
            tag="MagicObj", scale=[r4(size)] * 3, children=[sparkle("#b58cff")]),
        obj("Reflector", [r4(exit_[0]), r4(exit_[1]), 0.45], [mesh("Quad", texture=art("portal_out.png"), unlit=True,
                                                                    order=1)],
            scale=[0.9, 0.9, 1], children=[sparkle("#5fd0ff")]),
    ]


# --- templates the throw clones -------------------------------------------------------------

def sound(name, clip):
    return {"name": name, "comment": "Plays once where it is made, then goes.",
            "components": [comp("AudioSource", clip="boxmode/" + clip, playOnAwake=True), comp("SoundAutoDelete")]}


SOUNDS = {"SoundStep": "step.wav", "SoundBoxHit": "box_hit.wav", "SoundWin": "win.wav",
          "SoundMagicEnter": "magic_enter.wav"}


def ball():
    return obj("Ball", None, [
        mesh("Sphere", texture=art("theme_ball_blue.png")),
        comp("SphereCollider3D", radius=0.5),
        comp("Rigidbody3D", mass=1, useGravity=False, freezeRotation=True),
        comp("BallScript", StepSound="boxmode/SoundStep", BoxHitSound="boxmode/SoundBoxHit",
             WinSound="boxmode/SoundWin", MagicEnterSound="boxmode/SoundMagicEnter"),
        dict(comp("BallThemeController"), **themed("ball")),
        comp("TrailRenderer", time=0.35, startWidth=0.3, endWidth=0, startColor=[1, 1, 1, 0.7],
             endColor=[1, 1, 1, 0]),
    ], scale=[2 * BALL_RADIUS] * 3, comment="The thrown ball: gravity off until the launch.")


def shadow_patch():
    return obj("ShadowPatch", None, children=[obj("Patch", [0, 0, 0.3], [
        mesh("Quad", texture=art("shadow_patch.png"), unlit=True, color=[1, 1, 1, 0.8], order=1)],
        scale=[0.7, 0.7, 1])], comment="Marks where the last throw was pressed.")
