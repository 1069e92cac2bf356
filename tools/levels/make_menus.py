"""Writes the user-interface scene data of the pin game:

- data/templates/LevelHud.json: the HUD every level scene carries as
  {"template": "LevelHud"} (labels, information panel, free-ball prompt, win
  and lose panels);
- data/scenes/MainMenu.json: a playable sling under the title and the way to
  the level list;
- data/scenes/LevelSelection.json: the 250 level buttons, twelve to a page,
  each with the stars of its best win, and the stars won in the header;
- data/templates/Music.json: the music that plays on across scene loads,
  and the volumes of the settings panel applied to it and to every sound;
- data/templates/SceneFade.json: the fade between scenes.

Every pin-game scene carries the last two (levels through level_kit.py).

Everything is laid out for the 1080 x 1920 reference screen. Run it from
anywhere: python3 tools/levels/make_menus.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import level_kit as kit  # noqa: E402
from level_kit import comp, obj  # noqa: E402

DATA = kit.DATA
REF_W, REF_H = 1080, 1920

BROWN = "#5a3418"
GOLD = "#ffc21f"
ORANGE = "#ff8a1f"
CREAM = "#fff3de"

# The words the player reads are text ids of data/texts/<language>.json:
# the labels name them (say() below), and so do the HUD's slogans and titles.
WIN_SLOGANS = [f"hud.win.slogan.{i}" for i in range(1, 7)]
LOSE_SLOGANS = [f"hud.lose.slogan.{i}" for i in range(1, 6)]


# --- user-interface pieces ---------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
                anchoredPosition=list(pos), sizeDelta=list(size), pivot=list(pivot))


def stretch():
    """Fills the parent."""
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite=None, color=None, raycast=True, **more):
    c = comp("Image", **more)
    if sprite:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def label(text, size, color="#ffffff", outline=None, width=0, align="Center"):
    c = comp("Text", text=text, fontSize=size, color=color, alignment=align, raycastTarget=False)
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    return c


def say(text_id, size, color="#ffffff", outline=None, width=0, align="Center"):
    """A label that shows the text of `text_id` in the player's language."""
    c = label("", size, color, outline, width, align)
    del c["text"]
    c["textId"] = text_id
    return c


def call(target, component, method, argument=None):
    """A button's bound call: `method` of the first `component` (a type name)
    on the object at `target`. The type is always written: a method name alone
    may be found on more than one component of the object."""
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def round_button(name, pos, size, tint, icon, calls, anchor=(0.5, 0.5), **extra):
    """The round 3D button tinted, with a white icon on its face."""
    face_up = (0.5 - 0.473) * size  # the face sits a little above the picture's centre
    return obj(name, None, [
        rect(pos, (size, size), anchor),
        image("button_round.png", tint),
        comp("Button", onClick=calls, clickSound="click.wav"),
    ], children=[obj("Icon", None, [rect((0, face_up), (size * 0.55, size * 0.55)),
                                    image(icon, raycast=False)])], **extra)


def anim_state(name, tracks, length, loop=False, play_on_enable=False):
    s = {"name": name, "clip": {"length": length, "loop": loop, "tracks": tracks}}
    if play_on_enable:
        s["playOnEnable"] = True
    return s


def track(prop, keys, target="", ease=None):
    t = {"target": target, "property": prop, "keys": keys}
    if ease:
        t["ease"] = ease
    return t


def pop_in(length=0.3, start=0.6):
    """Scales an element up from `start` with a small overshoot each time it is shown."""
    return comp("Animator", states=[anim_state("Show", [track("scale", [[0, start], [length * 0.65, 1.06],
                                                                        [length, 1]], ease="smooth")],
                                               length, play_on_enable=True)])


def canvas_object(name, children, order=0, tag=None, extra=()):
    o = obj(name, None, [comp("Canvas", sortingOrder=order)] + list(extra), children=children)
    if tag:
        o["tag"] = tag
    return o


# --- the level HUD -----------------------------------------------------------------

def info_panel():
    """The hint under the top bar. It fades out where it stands while the
    player aims and fades back after the ball, never crossing the bar; it
    holds three lines of a level's hint."""
    fade = 0.3
    fades = lambda keys: [track("alpha", keys), track("alpha", keys, target="Hint")]  # noqa: E731
    down = anim_state("UIInfoPanelDown", fades([[0, 0], [fade, 1]]), fade)
    up = anim_state("UIInfoPanelUp", fades([[0, 1], [fade, 0]]), fade)
    # Out of sight until the HUD's start sends it down.
    hidden = anim_state("Hidden", fades([[0, 0]]), 0)
    return obj("InfoPanel", None, [
        rect((0, -480), (940, 300), anchor=(0.5, 1)),
        image("info_panel.png", raycast=False),
        comp("Animator", defaultState="Hidden", states=[hidden, down, up], transitions=[
            {"from": "Hidden", "to": "UIInfoPanelDown", "trigger": "Down"},
            {"from": "UIInfoPanelUp", "to": "UIInfoPanelDown", "trigger": "Down"},
            {"from": "UIInfoPanelDown", "to": "UIInfoPanelUp", "trigger": "Up"},
        ]),
    ], children=[obj("Hint", None, [rect((0, 6), (860, 250)),
                                     say("hud.hint", 52, BROWN)])])


def counter(name, side, icon, icon_size):
    """A pill at the top with an icon and "X   n"."""
    x = 205 if side < 0 else -205
    anchor = (0, 1) if side < 0 else (1, 1)
    return obj(name, None, [rect((x, -250), (340, 120), anchor), image("info_panel.png", raycast=False)], children=[
        obj("Icon", None, [rect((-95, 6), icon_size), image(icon, raycast=False, preserveAspect=True)]),
        obj("Count", None, [rect((55, 4), (220, 100)), label("X   0", 64, BROWN, align="Left")]),
    ])


def empty_star(name, pos, size, children=None):
    return obj(name, None, [rect(pos, (size, size)), image("star_empty.png", raycast=False)], children=children)


def star(name, pos, size, delay):
    """An empty star with the full one over it; the full one lights `delay`
    seconds after its controller is switched on, so three light one by one."""
    pop = [[0, 0.2], [delay, 0.2], [delay + 0.18, 1.3], [delay + 0.32, 1]]
    show = [[0, 0], [delay, 0], [delay + 0.06, 1]]
    return empty_star(name, pos, size, children=[
        obj("Full", None, [
            stretch(),
            image("star_full.png", [1, 1, 1, 0], raycast=False),
            comp("Animator", enabled=False, states=[anim_state("Light", [
                track("scale", pop, ease="smooth"), track("alpha", show)], delay + 0.32)]),
        ])])


def shade():
    # Takes every press, so nothing behind the panel (the ball) can be grabbed.
    return [stretch(), image(color=[0.1, 0.06, 0.02, 0.45])]


def result_title(text_id, color, width=800, size=90):
    return obj("Title", None, [rect((0, -120), (width, 130), anchor=(0.5, 1)), say(text_id, size, color, BROWN, 7)])


def jingle(clip):
    """Plays each time its panel opens."""
    return comp("AudioSource", clip=clip, playOnAwake=True, volume=0.9)


def win_panel():
    card = obj("Card", None, [rect((0, 60), (900, 900)), image("panel.png"), pop_in()], children=[
        # Narrower than the card, clear of the share button at its corner.
        result_title("hud.win.title", GOLD, width=WIN_TITLE_WIDTH, size=80),
        star("Star1", (-250, 70), 220, 0.35),
        star("Star2", (0, 110), 270, 0.75),
        star("Star3", (250, 70), 220, 1.15),
        obj("Slogan", None, [rect((0, -115), (800, 130)), say(WIN_SLOGANS[0], 84, ORANGE, BROWN, 5)]),
        round_button("LevelSelection", (-250, 160), 200, "#3d9be8", "icon_list.png", [call(".", "ButtonCanvas", "LevelSelection")],
                     anchor=(0.5, 0)),
        round_button("Restart", (0, 160), 200, "#ffb347", "icon_restart.png", [call(".", "ButtonCanvas", "Restart")], anchor=(0.5, 0)),
        round_button("Next", (250, 160), 200, "#5cc25c", "icon_next.png", [call(".", "ButtonCanvas", "Next")], anchor=(0.5, 0)),
        share_button(),
    ])
    return obj("WinPanel", None, shade() + [jingle("win.wav")], children=[card], active=False)


# The lose panel's title says what lost the level (the referee's reason).
LOSE_TITLES = dict(outOfBallsTitle="hud.lose.out_of_balls", bombTitle="hud.lose.bomb", laserTitle="hud.lose.laser")


def lose_panel():
    card = obj("Card", None, [rect((0, 60), (900, 820)), image("panel.png"), pop_in()], children=[
        result_title(LOSE_TITLES["outOfBallsTitle"], "#e8604c"),
        empty_star("Star1", (-200, 90), 170),
        empty_star("Star2", (0, 120), 200),
        empty_star("Star3", (200, 90), 170),
        obj("Slogan", None, [rect((0, -60), (800, 130)), say(LOSE_SLOGANS[0], 80, BROWN)]),
        round_button("LevelSelection", (-160, 150), 200, "#3d9be8", "icon_list.png", [call(".", "ButtonCanvas", "LevelSelection")],
                     anchor=(0.5, 0)),
        round_button("Restart", (160, 150), 200, "#ffb347", "icon_restart.png", [call(".", "ButtonCanvas", "Restart")],
                     anchor=(0.5, 0)),
    ])
    return obj("LosePanel", None, shade() + [jingle("lose.wav")], children=[card], active=False)


def free_ball():
    return obj("FreeBall", None, [rect((0, 260), (720, 180)), image("info_panel.png", "#ffe680", raycast=False),
                                  pop_in(0.25, 0.4)],
               children=[obj("Text", None, [rect((0, 8), (700, 140)), say("hud.free_ball", 96, "#ffffff", "#b8690a", 8)])],
               active=False)


SHARE_TEXT = "I cleared a level of Pin Sling! Can you?"
SHARE_SIZE = 150
SHARE_OVERHANG = 30  # the share button sits on the card's corner, this much outside it
WIN_TITLE_WIDTH = 2 * (900 / 2 - (SHARE_SIZE - SHARE_OVERHANG)) - 20


def share_button():
    """On the top right corner of the win panel's card: shares a picture of
    the won level with a line of text, through the HUD's NativeShare."""
    at = SHARE_SIZE / 2 - SHARE_OVERHANG
    button = round_button("Share", (-at, -at), SHARE_SIZE, "#a883d8", "icon_share.png",
                          [call(".", "NativeShare", "ShareScreenshotWithText", SHARE_TEXT)], anchor=(1, 1))
    next(c for c in button["components"] if c["type"] == "Button")["clickSound"] = "shutter.wav"
    return button


def level_hud():
    hud = comp("ButtonCanvas",
               winPanel="WinPanel", losePanel="LosePanel", infoPanel="InfoPanel",
               ballsText="Playfield/Balls/Count", pinsText="Playfield/Pins/Count",
               stars=["WinPanel/Card/Star1/Full", "WinPanel/Card/Star2/Full", "WinPanel/Card/Star3/Full"],
               winSlogans=WIN_SLOGANS, loseSlogans=LOSE_SLOGANS,
               winText="WinPanel/Card/Slogan", loseText="LosePanel/Card/Slogan",
               levelNumber="Playfield/LevelLabel", freeball="FreeBall", hintText="InfoPanel/Hint",
               loseTitle="LosePanel/Card/Title", **LOSE_TITLES)
    # The top bar keeps to the corners of the playfield's column, which is
    # the whole screen on a phone held upright; on a wider screen the
    # scenery goes on beside it and the bar stays by the play.
    playfield = obj("Playfield", None, [rect(size=(REF_W, 0), anchor=(0.5, 0), anchor_max=(0.5, 1))], children=[
        round_button("MenuButton", (110, -110), 150, "#3d9be8", "icon_list.png", [call(".", "ButtonCanvas", "LevelSelection")],
                     anchor=(0, 1)),
        obj("LevelLabel", None, [rect((0, -110), (640, 130), anchor=(0.5, 1)), label("", 96, "#ffffff", BROWN, 8)]),
        round_button("RestartButton", (-110, -110), 150, "#ffb347", "icon_restart.png", [call(".", "ButtonCanvas", "Restart")],
                     anchor=(1, 1)),
        counter("Balls", -1, "ball.png", (80, 80)),
        counter("Pins", 1, "pin.png", (40, 104)),
    ])
    children = [
        playfield,
        info_panel(),
        free_ball(),
        win_panel(),
        lose_panel(),
    ]
    doc = canvas_object("LevelHud", children, order=10, tag="ButtonCanvas", extra=[hud, comp("NativeShare")])
    doc["comment"] = ("The HUD of every level. It finds the referee by the tag \"GameManager\"; its buttons call "
                      "the ButtonCanvas on this object. Written by tools/levels/make_menus.py.")
    return doc


# --- around every scene: the fade and the music ------------------------------------------

FADE_COLOUR = [0.08, 0.05, 0.03, 1]


def scene_fade():
    doc = canvas_object("SceneFade", [
        obj("Overlay", None, [stretch(), image(color=FADE_COLOUR, raycast=False)]),
    ], order=100, extra=[comp("SceneFade", overlay="Overlay", fadeInTime=0.3, fadeOutTime=0.2)])
    doc["comment"] = ("Over everything: clears as the scene starts and covers the screen before the next scene "
                      "loads. Written by tools/levels/make_menus.py.")
    return doc


def music():
    doc = obj("BGMusic", None, [
        comp("AudioSource", clip="music_loop.wav", loop=True, playOnAwake=True, volume=0.75, category="Music"),
        comp("BGMusic"),
        comp("AudioSettings"),
    ], tag="BGMusic")
    doc["comment"] = ("The music, kept across scene loads: a scene that brings another copy loses it at its start. "
                      "It also applies the saved volumes. Written by tools/levels/make_menus.py.")
    return doc


# --- the main menu ---------------------------------------------------------------------

SETTINGS_STEPS = 10
PIP_LIT = ORANGE
PIP_UNLIT = [0.35, 0.2, 0.09, 0.18]


def volume_row(name, y, icon, caption):
    """An icon, the step buttons and a row of pips, with the caption over them."""
    base = f"Canvas/Settings/Card/{name}"
    pips = [obj(f"Pip {i + 1}", None, [rect(((i - (SETTINGS_STEPS - 1) / 2) * 30, 0), (22, 60)),
                                       image(color=PIP_UNLIT, raycast=False)]) for i in range(SETTINGS_STEPS)]
    row = obj(name, None, [rect((0, y), (800, 200))], children=[
        obj("Icon", None, [rect((-330, -30), (100, 100)), image(icon, BROWN, raycast=False)]),
        obj("Caption", None, [rect((-30, 70), (420, 80)), say(caption, 56, BROWN)]),
        obj("Value", None, [rect((270, 70), (200, 70)), label("100%", 52, ORANGE, align="Center")]),
        round_button("Down", (-200, -30), 120, "#3d9be8", "icon_minus.png", [call("Canvas", "SettingsPanel", name + "Down")]),
        obj("Pips", None, [rect((25, -30), (300, 60))], children=pips),
        round_button("Up", (270, -30), 120, "#3d9be8", "icon_plus.png", [call("Canvas", "SettingsPanel", name + "Up")]),
    ])
    return row, [f"{base}/Pips/Pip {i + 1}" for i in range(SETTINGS_STEPS)], f"{base}/Value"


def language_row(y):
    """The caption over one wide button that names the language spoken, in
    its own words; a press goes on to the next language."""
    return obj("Language", None, [rect((0, y), (800, 200))], children=[
        obj("Icon", None, [rect((-330, -30), (100, 100)), image("icon_globe.png", BROWN, raycast=False)]),
        obj("Caption", None, [rect((-30, 70), (420, 80)), say("settings.language", 56, BROWN)]),
        obj("Choice", None, [
            rect((35, -30), (470, 120)),
            image("info_panel.png", "#3d9be8"),
            comp("Button", onClick=[call("Canvas", "SettingsPanel", "NextLanguage")], clickSound="click.wav"),
        ], children=[obj("Name", None, [rect((0, 4), (430, 100)), say("language.name", 60, "#ffffff", BROWN, 5)])]),
    ])


def settings_panel():
    music_row, music_pips, music_value = volume_row("Music", 275, "icon_music.png", "settings.music")
    sound_row, sound_pips, sound_value = volume_row("Sound", 15, "icon_sound.png", "settings.sounds")
    card = obj("Card", None, [rect((0, 0), (900, 1250)), image("panel.png"), pop_in()], children=[
        result_title("settings.title", GOLD),
        music_row,
        sound_row,
        language_row(-245),
        round_button("Close", (0, 130), 160, "#5cc25c", "icon_close.png", [call("Canvas", "SettingsPanel", "Close")], anchor=(0.5, 0)),
    ])
    panel = obj("Settings", None, shade(), children=[card], active=False)
    behaviour = comp("SettingsPanel", panel="Canvas/Settings", musicSteps=music_pips, soundSteps=sound_pips,
                     musicValue=music_value, soundValue=sound_value, litColor=PIP_LIT, unlitColor=PIP_UNLIT, step=10)
    return panel, behaviour


def ads_manager():
    # The host of the safe-mode document is a placeholder until the publisher's
    # server is known, so the switch is not fetched yet.
    return obj("AdManager", None, [comp("AdManager", needSafeMode=False)])


def screenshots():
    # The G key's picture taker, kept across scene loads from the first scene on.
    return obj("Screenshots", None, [comp("takeScreenShot")])


def main_menu():
    referee = kit.referee(balls=100000, main_menu=True)
    pins = [kit.plank(1.7, -1.6, width=2.2, name="Shelf"),
            kit.pin(1.0, -1.45, name="Pin 1"), kit.pin(1.7, -1.45, name="Pin 2"), kit.pin(2.4, -1.45, name="Pin 3"),
            kit.pin(1.35, kit.GROUND_TOP, name="Pin 4"), kit.pin(2.05, kit.GROUND_TOP, name="Pin 5")]
    settings, settings_behaviour = settings_panel()
    ui = canvas_object("Canvas", [
        # Below the settings gear in the corner.
        obj("Logo", None, [rect((0, -380), (800, 356), anchor=(0.5, 1)), image("logo.png", raycast=False)]),
        round_button("Play", (-340, 200), 240, "#5cc25c", "icon_next.png", [call("Canvas", "MMCanvas", "LevelSelection")]),
        obj("PlayLabel", None, [rect((-340, 30), (330, 90)), say("menu.levels", 54, "#ffffff", BROWN, 6)]),
        # The way into the box-throw mode's own menu.
        round_button("BoxMode", (0, 200), 240, ORANGE, "ball.png", [call("Canvas", "BoxModeEntry", "OpenBoxMode")]),
        obj("BoxModeLabel", None, [rect((0, 30), (330, 90)), say("menu.box_toss", 54, "#ffffff", BROWN, 6)]),
        # The older launchers, each with a short level of its own.
        round_button("Launchers", (340, 200), 240, "#3d9be8", "icon_sling.png", [call("Canvas", "LauncherMenu", "Open", "Launchers")]),
        obj("LaunchersLabel", None, [rect((340, 30), (330, 90)), say("menu.launchers", 54, "#ffffff", BROWN, 6)]),
        round_button("SettingsButton", (-110, -110), 150, "#a883d8", "icon_settings.png", [call("Canvas", "SettingsPanel", "Open")],
                     anchor=(1, 1)),
        settings,
    ], extra=[comp("MMCanvas"), comp("BoxModeEntry"), comp("LauncherMenu"), settings_behaviour])
    return [kit.camera(), kit.backdrop(), kit.play_area(), referee, kit.sling(), kit.ball(), kit.ground(), kit.earth(),
            *pins, ui, ads_manager(), screenshots()] + kit.presentation()


# --- the level list ----------------------------------------------------------------------

LEVELS = 250
PAGE = 12
COLUMNS = 3
ROWS = PAGE // COLUMNS
DIFFERENCE = 1518        # canvas units from one page to the next
INITIAL_VALUE = 13922    # the list's position that shows the first page
HEADER = 330             # the title bar above the list
COLUMN_PITCH = 320
ROW_PITCH = DIFFERENCE / ROWS
BUTTON = 230
STAR = 66          # the best win's stars under a button
STAR_PITCH = 68
STAR_GAP = 6       # between a button and its stars
# A button and its stars stand centred on their row, so a page's rows keep
# clear of the next page's: the view shows one page and nothing of another.
ROW_BLOCK = BUTTON + STAR_GAP + STAR
BUTTON_RAISE = (ROW_BLOCK - BUTTON) / 2
VIEW = DIFFERENCE + 72  # the list's view: one page and a margin
PAGES = (LEVELS + PAGE - 1) // PAGE


def page_centre(k):
    """Centre of page k from the list's pivot. The list climbs: level 1 at the
    bottom, each page above the one before; moving the list down by
    DIFFERENCE brings the next page into the middle of the view."""
    return -INITIAL_VALUE + k * DIFFERENCE


def list_bounds():
    """Bottom and top of the list from its pivot, and the pivot as a fraction of its height."""
    bottom = page_centre(0) - DIFFERENCE / 2
    top = page_centre(PAGES - 1) + DIFFERENCE / 2
    return bottom, top, round(-bottom / (top - bottom), 6)


def level_button(n):
    k, i = divmod(n - 1, PAGE)
    row, col = divmod(i, COLUMNS)
    x = (col - (COLUMNS - 1) / 2) * COLUMN_PITCH
    y = page_centre(k) + (row - (ROWS - 1) / 2) * ROW_PITCH + BUTTON_RAISE
    unlock = comp("LevelUnlock", previousLevel=n - 1, locked="level_button_locked.png",
                  unlockedHolder="level_button_open.png")
    if n == 1:
        unlock["lvl1"] = True
    here = f"Canvas/List/Levels/Level {n}/Stars"
    stars = comp("LevelStars", level=n, row=here, stars=[f"{here}/Star {i + 1}" for i in range(3)],
                 full="star_full.png", empty="star_empty.png")
    face_up = (0.5 - 0.465) * BUTTON
    return obj(f"Level {n}", None, [
        rect((x, round(y, 2)), (BUTTON, BUTTON), anchor=(0.5, list_bounds()[2])),  # placed from the pivot
        comp("Button", onClick=[call("Canvas", "LevelSelctionCanvas", "GoToLevel", str(n))], clickSound="click.wav"),
        unlock,
        stars,
    ], children=[
        # The pin image: the button's face. It floats (no gravity, nothing to hit).
        obj("Face", None, [stretch(), image("level_button_locked.png"),
                           comp("Rigidbody2D", bodyType="Static", gravityScale=0)]),
        obj("Number", None, [rect((0, face_up), (BUTTON, BUTTON * 0.55)),
                             label(str(n), 96, "#ffffff", "#1d4f85", 7)]),
        obj("Stars", None, [rect((0, -BUTTON / 2 - STAR_GAP - STAR / 2), (3 * STAR_PITCH, STAR))], children=[
            obj(f"Star {i + 1}", None, [rect(((i - 1) * STAR_PITCH, 0), (STAR, STAR)),
                                        image("star_empty.png", raycast=False)]) for i in range(3)],
            active=False),
    ])


def level_selection():
    bottom, top, pivot = list_bounds()
    height = top - bottom
    levels = obj("Levels", None, [
        comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, INITIAL_VALUE],
             sizeDelta=[REF_W, height], pivot=[0.5, pivot]),
    ], children=[level_button(n) for n in range(1, LEVELS + 1)])
    # One page high, in the middle of the room under the header: a taller
    # screen shows sky above and below it, not the rows of other pages cut
    # by its edges.
    view = obj("List", None, [
        rect((0, -HEADER / 2), (0, VIEW), anchor=(0, 0.5), anchor_max=(1, 0.5)),
        image(color=[1, 1, 1, 0]),  # takes the presses between the buttons, for scrolling
        comp("ScrollRect", content="Canvas/List/Levels", minPosition=INITIAL_VALUE - (PAGES - 1) * DIFFERENCE,
             maxPosition=INITIAL_VALUE),
    ], children=[levels])
    header = obj("Header", None, [rect((0, 0), (0, HEADER), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                                  image(color=[0.35, 0.2, 0.09, 0.55], raycast=False)], children=[
        round_button("Back", (110, 20), 150, "#a883d8", "icon_prev.png", [call("Canvas", "LevelSelctionCanvas", "MainMenu")],
                     anchor=(0, 0.5)),
        obj("Title", None, [rect((0, 45), (620, 150)), say("levels.title", 96, "#ffffff", BROWN, 8)]),
        round_button("UnlockAll", (-110, 20), 150, GOLD, "icon_lock.png", [call("Canvas", "LevelSelctionCanvas", "UnlockAll")],
                     anchor=(1, 0.5)),
        # The stars won, under the title: the icon and "won / all" side by side.
        obj("Stars", None, [rect((0, 50), (380, 84), anchor=(0.5, 0))], children=[
            obj("StarIcon", None, [rect((42, 0), (84, 84), anchor=(0, 0.5)), image("star_full.png", raycast=False)]),
            obj("StarCount", None, [rect((100, 0), (280, 70), anchor=(0, 0.5), pivot=(0, 0.5)),
                                    label("0 / 750", 50, "#ffffff", BROWN, 5, align="Left")]),
        ]),
    ])
    ui = canvas_object("Canvas", [view, header],
                       extra=[comp("LevelSelctionCanvas", levelContainer="Canvas/List/Levels",
                                   difference=DIFFERENCE, initialValue=INITIAL_VALUE),
                              comp("StarTotal", label="Canvas/Header/Stars/StarCount")])
    # The sky behind the list is the levels' own, drawn by the camera, so that
    # it covers any screen shape without being stretched.
    return [kit.camera(), kit.backdrop(), ui, ads_manager()] + kit.presentation()


# --- output ----------------------------------------------------------------------------------

def dumps(v, indent=0, width=118):
    """JSON with anything that fits on one line kept on one line."""
    flat = json.dumps(v, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 1)
    if isinstance(v, dict):
        items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {dumps(x, indent + 1, width)}"
                 for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(x, indent + 1, width) for x in v) + "\n" + " " * indent + "]"


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc))
        f.write("\n")
    print(os.path.relpath(path, os.path.join(DATA, "..")))


def main():
    write(os.path.join(DATA, "templates", "LevelHud.json"), level_hud())
    write(os.path.join(DATA, "templates", "SceneFade.json"), scene_fade())
    write(os.path.join(DATA, "templates", "Music.json"), music())
    write(os.path.join(DATA, "scenes", "MainMenu.json"),
          {"comment": "Build index 0: the title over a sling that can be played, and the way to the level list. "
                      "Written by tools/levels/make_menus.py.", "objects": kit.flatten(main_menu())})
    write(os.path.join(DATA, "scenes", "LevelSelection.json"),
          {"comment": "The 250 level buttons, twelve to a page, level 1 at the bottom. "
                      "Written by tools/levels/make_menus.py.", "objects": kit.flatten(level_selection())})


if __name__ == "__main__":
    main()
