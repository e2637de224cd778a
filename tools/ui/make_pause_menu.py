#!/usr/bin/env python3
"""Writes content/templates/ui/pause_menu.json: the pause button, the pause screen and its pages.

The screen is many alike rows (buttons, sliders, switches, key bindings), so it is laid out here
in a few loops rather than by hand. Run it after changing the layout; the JSON is committed.

    python3 tools/ui/make_pause_menu.py
"""
import json
import os

# Colours of the interface (tools/art/palette.py names in the comments).
PANEL = "#1B1934F2"       # PANEL
PANEL_EDGE = "#3D3870"    # PANEL_EDGE: a row
PANEL_RIM = "#7770B5"     # PANEL_RIM
UI_TEXT = "#F4ECD8"       # UI_TEXT
INK = "#15122A"           # INK: wells of sliders, switches and key caps
GOLD = "#F2B53A"          # GOLD: what has the focus
GOLD_SOFT = "#F2B53A40"
SCARF = "#FFB447"         # SCARF_LIGHT: hints
MOSS = "#93D862"          # MOSS_LIGHT: a switch that is on, the start stage
HAZARD = "#FF5A1F"        # HAZARD: a binding waiting for its key
DIM = "#05060CB8"

ROW_W, ROW_H, ROW_GAP = 820, 70, 10
# Both panels stand below the run's clock at the top of the screen (its label reaches 88 down of
# the screen's 1080), so the clock never peeks out over an edge: the main menu 15 below the
# middle, the pages' panel, 960 high, 30 below it. They slide in level (a screen's slide is in
# shares of 700 units).
MAIN_W, MAIN_H, MAIN_Y = 720, 930, -15
SUB_W, SUB_H, SUB_Y = 1100, 960, -30
TITLE_Y = SUB_H / 2 - 62
HINT_Y = -SUB_H / 2 + 40
# A page's rows stand between the bottom of its title and the top of its hint.
ROWS_TOP, ROWS_BOTTOM = TITLE_Y - 45, HINT_Y + 25


def rect(size, pos=None, anchor=None, pivot=None, stretch=False):
    r = {"type": "UIRect", "size": list(size)}
    if stretch:
        r["anchorMin"], r["anchorMax"] = [0, 0], [1, 1]
    if anchor is not None:
        r["anchor"] = list(anchor)
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def obj(name, components=(), children=(), pos=None, active=True, id=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if pos is not None:
        o["position"] = list(pos)
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(name, words, size, w, h, pos=(0, 0), color=UI_TEXT, align="Center", bold=False, extra=None):
    t = {"type": "UIText", "text": words, "fontSize": size, "color": color, "alignment": align,
         "verticalAlignment": "Middle"}
    if bold:
        t["bold"] = True
    comps = [rect((w, h)), t]
    if extra:
        comps.append(extra)
    return obj(name, comps, pos=pos)


def framed(name, size, pos=(0, 0), components=(), children=(), active=True, id=None):
    """A panel: a rim with a fill 4 px inside it."""
    rim = obj("Rim", [rect((0, 0), stretch=True), {"type": "UIImage", "color": PANEL_RIM}])
    fill = obj("Fill", [rect((-8, -8), stretch=True), {"type": "UIImage", "color": PANEL}])
    return obj(name, [rect(size)] + list(components), [rim, fill] + list(children), pos=pos, active=active, id=id)


def focus_marker(width):
    bar = obj("Bar", [rect((10, ROW_H), pos=None, anchor=(0, 0.5), pivot=(0, 0.5)), {"type": "UIImage", "color": GOLD}])
    return obj("Focus", [rect((8, 8), stretch=True), {"type": "UIImage", "color": GOLD_SOFT}], [bar], active=False)


def row(name, y, width=ROW_W, button=True, children=()):
    comps = [rect((width, ROW_H)), {"type": "UIImage", "color": PANEL_EDGE}]
    if button:
        comps.append({"type": "UIButton", "pressedTint": "#C8C0F0"})
    return obj(name, comps, [focus_marker(width)] + list(children), pos=(0, y))


def button_row(name, words, y, width=ROW_W):
    return row(name, y, width, True, [text("Label", words, 40, width - 40, ROW_H)])


def label_left(words, width=ROW_W):
    return text("Label", words, 36, width * 0.55, ROW_H, pos=(-width * 0.2, 0), align="Left")


def slider_row(name, words, y):
    slider = obj("Slider", [rect((330, 24)), {"type": "UISlider", "backgroundColor": INK, "fillColor": GOLD,
                                               "handleColor": UI_TEXT, "handleWidth": 18}], pos=(ROW_W / 2 - 200, 0))
    return row(name, y, button=False, children=[label_left(words), slider])


def toggle_row(name, words, y):
    toggle = obj("Toggle", [rect((46, 46)), {"type": "UIToggle", "backgroundColor": INK, "checkColor": MOSS}],
                 pos=(ROW_W / 2 - 60, 0))
    return row(name, y, button=False, children=[label_left(words), toggle])


def binding_row(name, words, y):
    # Wide enough for the longest name a binding can show (a pad button's, "Joystick1Button10"),
    # and no wider on the right than it always was.
    cap = obj("KeyCap", [rect((356, 52)), {"type": "UIImage", "color": INK}],
              [text("KeyText", "", 32, 346, 52, color=UI_TEXT, bold=True)], pos=(ROW_W / 2 - 203, 0))
    return row(name, y, button=True, children=[label_left(words), cap])


def rows_from(top, count, gap=ROW_GAP):
    return [top - i * (ROW_H + gap) for i in range(count)]


def rows_between(count, gap=ROW_GAP):
    """Row centres of a page: the rows as one block in the middle of the room between title and
    hint, as much room left above them as below, so a short page has no gap over its hint."""
    block = count * ROW_H + (count - 1) * gap
    top = (ROWS_TOP + ROWS_BOTTOM + block) / 2
    return rows_from(top - ROW_H / 2, count, gap)


def page(name, title, items, hint=None):
    children = [text("Title", title, 64, SUB_W - 80, 90, pos=(0, TITLE_Y), bold=True)]
    children += items
    if hint:
        children.append(text("Hint", hint, 28, SUB_W - 120, 50, pos=(0, HINT_Y), color=SCARF))
    return obj(name, [], children, active=False)


def main():
    # ---- main menu
    main_items = [("Resume", "Resume"), ("Settings", "Settings"), ("Controls", "Controls"),
                  ("Stages", "Stage select"), ("Achievements", "Achievements"), ("Speedrun", "Speedrun"),
                  ("Website", "Our website")]
    ys = rows_from(280, len(main_items) + 2)
    main_rows = [button_row(n, w, y, 560) for (n, w), y in zip(main_items, ys)]
    sound = row("Sound", ys[len(main_items)], 560, False, [
        obj("MuteButton", [rect((560, ROW_H)), {"type": "UIImage", "color": "#00000000"}, {"type": "UIButton"}],
            [text("Label", "Sound: on", 40, 520, ROW_H)]),
        obj("UnmuteButton", [rect((560, ROW_H)), {"type": "UIImage", "color": "#00000000"}, {"type": "UIButton"}],
            [text("Label", "Sound: off", 40, 520, ROW_H)], active=False),
    ])
    sound["components"].append({"type": "MuteButtonUI", "_muteButton": "@MainMenu/Sound/MuteButton",
                                "_unmuteButton": "@MainMenu/Sound/UnmuteButton"})
    quit_row = button_row("Quit", "Quit game", ys[len(main_items) + 1], 560)
    main_menu = framed("MainMenu", (MAIN_W, MAIN_H), pos=(0, MAIN_Y), components=[
        {"type": "BaseScreenUI", "_outPos": [-2.6, MAIN_Y / 700], "_originalPos": [0, MAIN_Y, 0],
         "_transitionInTime": 0.3, "_transitionOutTime": 0.3}],
        children=[text("Title", "Paused", 84, MAIN_W - 80, 110, pos=(0, MAIN_H / 2 - 90), bold=True)]
        + main_rows + [sound, quit_row]
        + [text("Version", "Version {0}", 26, MAIN_W - 80, 40, pos=(0, -MAIN_H / 2 + 36), color=PANEL_RIM,
                extra={"type": "TextUI"})])
    main_order = [n for n, _ in main_items] + ["Sound", "Quit"]

    # ---- settings
    settings_rows = [("SfxVolume", "Effects volume", "slider"), ("MusicVolume", "Music volume", "slider"),
                     ("PredictiveCamera", "Camera looks ahead", "toggle"), ("CameraShake", "Camera shake", "toggle"),
                     ("Milliseconds", "Show milliseconds", "toggle"), ("BestTime", "Show best time", "toggle"),
                     ("LapCounter", "Show lap counter", "toggle"), ("Fullscreen", "Fullscreen", "toggle")]
    ys = rows_between(len(settings_rows) + 1)
    items = [slider_row(n, w, y) if k == "slider" else toggle_row(n, w, y) for (n, w, k), y in zip(settings_rows, ys)]
    items.append(button_row("Back", "Back", ys[-1]))
    settings = page("Settings", "Settings", items, "Left and Right change a setting")

    # ---- controls (the player controller's order of bindings)
    bindings = [("MoveLeft", "Walk left"), ("MoveRight", "Walk right"), ("SwordLeft", "Turn sword left"),
                ("SwordRight", "Turn sword right"), ("Checkpoint", "Back to checkpoint"), ("FullReset", "Restart run"),
                ("Interact", "Talk and use"), ("Drink", "Drink a potion")]
    # Ten rows: a little closer together than on the other pages, to fit between title and hint.
    ys = rows_between(len(bindings) + 2, gap=6)
    items = [binding_row(n, w, y) for (n, w), y in zip(bindings, ys)]
    items.append(button_row("RestoreDefaults", "Restore defaults", ys[len(bindings)]))
    items.append(button_row("Back", "Back", ys[len(bindings) + 1]))
    controls = page("Controls", "Controls", items,
                    "Choose a binding, then press its new key or button. Escape or B cancels.")

    # ---- stage select
    ys = rows_between(6)
    items = [button_row("Stage%d" % i, "Stage %d" % (i + 1), ys[i]) for i in range(5)]
    items.append(button_row("Back", "Back", ys[5]))
    stages = page("Stages", "Stage select", items, "Practice from a later stage: no records are kept")

    # ---- achievements (the list is the characters' AchievementListUI, refreshed when the page opens)
    listing = obj("List", [rect((ROW_W, 640)), {"type": "UIText", "text": "{0}", "fontSize": 30, "color": UI_TEXT,
                                                 "alignment": "Left", "verticalAlignment": "Top", "wrap": True},
                           {"type": "TextUI"}], pos=(0, SUB_H / 2 - 480))
    count = text("Count", "{0} of {1} earned", 34, ROW_W, 50, pos=(0, SUB_H / 2 - 140), color=SCARF,
                 extra={"type": "TextUI"})
    back = button_row("Back", "Back", -SUB_H / 2 + 90)
    achievements = page("Achievements", "Achievements", [count, listing, back])
    achievements["components"].append({"type": "AchievementListUI", "_list": "@SubMenu/Achievements/List",
                                       "_count": "@SubMenu/Achievements/Count", "_texts": "data/achievements.json"})

    # ---- speedrun: what a runner switches on for a run against the clock, or for its video
    speedrun_rows = [("Splits", "Show splits"), ("SplitTimer", "Connect a split timer"),
                     ("InputDisplay", "Show the held keys"), ("Ghost", "Race the best run's ghost")]
    ys = rows_between(len(speedrun_rows) + 1)
    items = [toggle_row(n, w, y) for (n, w), y in zip(speedrun_rows, ys)]
    items.append(button_row("Back", "Back", ys[-1]))
    speedrun = page("Speedrun", "Speedrun", items, "A split timer's server on this machine, port 16834 unless set")

    pages = [settings, controls, stages, achievements, speedrun]
    sub_menu = framed("SubMenu", (SUB_W, SUB_H), pos=(0, SUB_Y), components=[
        {"type": "BaseScreenUI", "_outPos": [2.6, SUB_Y / 700], "_originalPos": [0, SUB_Y, 0], "_transitionInTime": 0.3,
         "_transitionOutTime": 0.3}],
        children=pages)

    def refs(page_name, names):
        return ["@SubMenu/%s/%s" % (page_name, n) for n in names]

    screen_ui = {
        "type": "PauseScreenUI",
        "_outPos": [0, 1.7],
        "_transitionInTime": 0.35,
        "_transitionOutTime": 0.3,
        "_versionText": "@MainMenu/Version",
        "_mainMenu": "@MainMenu",
        "_subMenu": "@SubMenu",
        "_subMenus": ["@SubMenu/" + p["name"] for p in pages],
        "_quitButton": "@MainMenu/Quit",
        "_assignIndicatorColor": HAZARD,
        "_defaultKeyColor": UI_TEXT,
        "_sfxSlider": "@SubMenu/Settings/SfxVolume/Slider",
        "_musicSlider": "@SubMenu/Settings/MusicVolume/Slider",
        "_predictiveCameraToggle": "@SubMenu/Settings/PredictiveCamera/Toggle",
        "_cameraShakeToggle": "@SubMenu/Settings/CameraShake/Toggle",
        "_showMillisecondsToggle": "@SubMenu/Settings/Milliseconds/Toggle",
        "_showBestTimeToggle": "@SubMenu/Settings/BestTime/Toggle",
        "_showLapCounterToggle": "@SubMenu/Settings/LapCounter/Toggle",
        "_fullscreenToggle": "@SubMenu/Settings/Fullscreen/Toggle",
        "_showSplitsToggle": "@SubMenu/Speedrun/Splits/Toggle",
        "_splitTimerToggle": "@SubMenu/Speedrun/SplitTimer/Toggle",
        "_inputDisplayToggle": "@SubMenu/Speedrun/InputDisplay/Toggle",
        "_ghostToggle": "@SubMenu/Speedrun/Ghost/Toggle",
        "_keyBindSfx": "sounds/sfx/unlock.wav",
        "_keyBindSfxVolume": 0.5,
        "_restoreDefaultSfx": "sounds/sfx/restart.wav",
        "_restoreDefaultSfxVolume": 0.5,
        "_sfxTestClips": ["sounds/sfx/coin.wav", "sounds/sfx/sword_hit_0.wav", "sounds/sfx/checkpoint.wav"],
        "_sfxTestClipVolume": 0.7,
        "_activeResetStageColor": "#4F8F3A",
        "_stageSelectButtons": refs("Stages", ["Stage%d" % i for i in range(5)]),
        "_resumeButton": "@MainMenu/Resume",
        "_submenuButtons": ["@MainMenu/Settings", "@MainMenu/Controls", "@MainMenu/Stages", "@MainMenu/Achievements",
                            "@MainMenu/Speedrun"],
        "_backButtons": ["@SubMenu/%s/Back" % p["name"] for p in pages],
        "_keyBindButtons": refs("Controls", [n for n, _ in bindings]),
        "_restoreDefaultsButton": "@SubMenu/Controls/RestoreDefaults",
        "_links": [{"_button": "@MainMenu/Website", "_address": "https://leverblade.example/"}],
        "_mainMenuItems": ["@MainMenu/" + n for n in main_order],
        "_pageItems": [
            refs("Settings", [n for n, _, _ in settings_rows] + ["Back"]),
            refs("Controls", [n for n, _ in bindings] + ["RestoreDefaults", "Back"]),
            refs("Stages", ["Stage%d" % i for i in range(5)] + ["Back"]),
            refs("Achievements", ["Back"]),
            refs("Speedrun", [n for n, _ in speedrun_rows] + ["Back"]),
        ],
    }
    label_fields = ["_moveLeft", "_moveRight", "_swordLeft", "_swordRight", "_checkpoint", "_fullReset",
                    "_interact", "_drink"]
    for field, (name, _) in zip(label_fields, bindings):
        screen_ui[field] = "@SubMenu/Controls/%s/KeyCap/KeyText" % name

    dim = obj("Dim", [rect((0, 0), stretch=True), {"type": "UIImage", "color": DIM}])
    screen = obj("PauseScreen", [screen_ui], [dim, main_menu, sub_menu])

    def corner_button(name, glyph, active):
        return obj(name, [rect((96, 96), anchor=(1, 1), pivot=(1, 1)), {"type": "UIImage", "color": PANEL},
                          {"type": "UIButton", "pressedTint": "#C8C0F0"}],
                   [obj("Rim", [rect((0, 0), stretch=True), {"type": "UIImage", "color": "#7770B580"}]),
                    text("Glyph", glyph, 44, 96, 96, bold=True)],
                   pos=(-24, -24), active=active)

    root = obj("PauseMenu", [
        {"type": "PauseButtonUI", "_pauseButton": "@PauseButton", "_unpauseButton": "@UnpauseButton",
         "_pauseScreen": "@PauseScreen"},
        {"type": "FullscreenSetting"},
    ], [corner_button("PauseButton", "II", False), screen, corner_button("UnpauseButton", "\u25B6", False)])
    root["comment"] = "Made by tools/ui/make_pause_menu.py; change the script, not this file."

    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "content", "templates", "ui", "pause_menu.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(os.path.normpath(out))


if __name__ == "__main__":
    main()
