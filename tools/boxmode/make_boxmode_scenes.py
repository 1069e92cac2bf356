"""Writes the box-throw mode's two-dimensional scenes:

- data/scenes/Menu.json: the mode's logo, Play, the sound switch, More (the
  publisher's page in the store the build is made for) and Exit;
- data/scenes/Help.json: how to throw, and Go;
- data/scenes/Game.json, only when there is none yet: a stand-in with a
  camera and the level controller without levels, until the levels are laid
  out there.

Everything is laid out inside the middle 1080 x 1920 of the canvas, which
every screen shows whole (docs/ui.md), so a phone held upright and a wide
screen both show all of it; the camera's colour fills the rest.

The pictures and sounds are those of data/art/boxmode/ and
data/sounds/boxmode/ (tools/art/boxmode/, tools/sounds/).
Run it from anywhere: python3 tools/boxmode/make_boxmode_scenes.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
import level_kit as kit  # noqa: E402
import make_menus as menus  # noqa: E402
from level_kit import comp, obj  # noqa: E402
from make_menus import call, canvas_object, image, rect, say  # noqa: E402

DATA = kit.DATA
SKY = "#2f7fd0"     # the first colour band's blue, around the middle column
INK = "#15355e"
CREAM = "#fff6e0"

def art(name):
    return "boxmode/" + name


CLICK = "boxmode/button.wav"


def camera():
    return obj("Main Camera", [0, 0, -10], [comp("Camera", orthographicSize=kit.VIEW_HALF_HEIGHT,
                                                  minVisibleWidth=2 * kit.VIEW_HALF_WIDTH,
                                                  backgroundColor=SKY)], tag="MainCamera")


def picture_button(name, pos, size, picture, calls, anchor=(0.5, 0.5), caption=None, caption_size=64):
    children = []
    if caption:
        children.append(obj("Caption", None, [rect((0, -size[1] / 2 - 55), (size[0] + 120, 110)),
                                              say(caption, caption_size, CREAM, INK, 5)]))
    return obj(name, None, [
        rect(pos, size, anchor),
        image(art(picture), preserveAspect=True),
        comp("Button", onClick=calls, clickSound=CLICK),
    ], children=children)


def menu():
    ui = canvas_object("Canvas", [
        obj("Logo", None, [rect((0, -330), (900, 405), anchor=(0.5, 1)),
                           image(art("logo.png"), raycast=False, preserveAspect=True)]),
        picture_button("Play", (0, 40), (340, 340), "button_play.png", [call("Canvas", "MenuBtnScript", "onPlayClick")],
                       caption="box.play", caption_size=80),
        picture_button("Sound", (-320, -420), (220, 220), "button_sound_on.png", [call("Canvas", "MenuBtnScript", "onSoundClick")],
                       caption="box.sound"),
        picture_button("More", (0, -420), (220, 220), "button_more.png", [call("Canvas", "MenuBtnScript", "onMoreClick")],
                       caption="box.more"),
        picture_button("Exit", (320, -420), (220, 220), "button_exit.png", [call("Canvas", "MenuBtnScript", "onExitClick")],
                       caption="box.exit"),
    ], extra=[comp("MenuBtnScript", SoundBtnImg="Canvas/Sound", soundOn=art("button_sound_on.png"),
                   SoundOff=art("button_sound_off.png"), StoreAccounts="Google")])
    return [camera(), ui] + kit.presentation()


def help_screen():
    ui = canvas_object("Canvas", [
        obj("Title", None, [rect((0, -190), (1000, 160), anchor=(0.5, 1)), say("box.help.title", 100, CREAM, INK, 8)]),
        obj("Picture", None, [rect((0, 180), (960, 615)), image(art("help_throw.png"), raycast=False,
                                                                 preserveAspect=True)]),
        obj("Hint", None, [rect((0, -290), (960, 230)),  # three lines on a narrow screen
                           say("box.help.hint", 52, CREAM, INK, 4)]),
        picture_button("Go", (0, 330), (280, 280), "button_play.png", [call("Canvas", "HelpScript", "onGoClick")],
                       anchor=(0.5, 0), caption="box.go", caption_size=80),
    ], extra=[comp("HelpScript")])
    return [camera(), ui] + kit.presentation()


def game_stand_in():
    # The level controller without levels, and Back to the menu.
    return [camera(), obj("GameController", None, [comp("GameController", levels=[]), comp("ScrollViewController")])]


def write(name, parts, comment):
    menus.write(os.path.join(DATA, "scenes", name + ".json"), {"comment": comment, "objects": kit.flatten(parts)})


def main():
    write("Menu", menu(), "The box-throw mode's menu. Written by tools/boxmode/make_boxmode_scenes.py.")
    write("Help", help_screen(), "The box-throw mode's help screen, shown before the first game. "
                                 "Written by tools/boxmode/make_boxmode_scenes.py.")
    if not os.path.exists(os.path.join(DATA, "scenes", "Game.json")):
        write("Game", game_stand_in(), "A stand-in for the box-throw game until its levels are laid out. "
                                       "Written by tools/boxmode/make_boxmode_scenes.py.")


if __name__ == "__main__":
    main()
