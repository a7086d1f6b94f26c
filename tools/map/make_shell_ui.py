#!/usr/bin/env python3
"""Writes the start-up splash, the scene-change cover and the world map's window of the game's shell, in the art
direction's palette (sky blue, sand, army green, gold accents, bold white text with an outline):

  content/resources/SplashScreen/SplashScreen.json
  content/resources/UI/Windows/MapTransitionWindow.json
  content/resources/UI/Windows/MapWindow.json

Run from anywhere: python3 tools/map/make_shell_ui.py
"""

from ui_kit import (EASE_IN_OUT, EASE_OUT, canvas_root, centred, filled_image, full, image, node,
                    outline, rect, text, timing, write)

SKY = "#8FC7EE"
HAZE = "#CFE6F3"
SAND = "#E2C382"
SAND_DARK = "#C9A765"
ROAD = "#77787A"
LANE = "#E9E4D2"
OLIVE = "#55642F"
OLIVE_DARK = "#3D4822"
TAN = "#E6D3A0"
GOLD = "#F2C232"
PANEL_DARK = "#1B1D20D0"


def splash():
    road = node("Road", [rect((0.5, 0), (0.5, 0.4), (0.5, 0), (0, 0), (300, 0)), image(ROAD)],
                [node(f"Lane{i}", [centred((0, -300 + i * 260), (22, 130)), image(LANE)])
                 for i in range(3)])
    ground = node("Ground", [rect((0, 0), (1, 0.4)), image(SAND)],
                  [node("Patch1", [centred((-330, 120), (260, 90)), image(SAND_DARK, "Builtin/RoundedRect", sliced=True)]),
                   node("Patch2", [centred((340, -180), (220, 80)), image(SAND_DARK, "Builtin/RoundedRect", sliced=True)]),
                   node("VergeL", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 26)), image("#7DB354")]),
                   road])
    logo = node("Logo", [centred((0, 380), (900, 320)), image(OLIVE, "Builtin/RoundedRect", sliced=True)],
                [node("Band", [rect((0, 0), (1, 0), (0.5, 0), (0, 26), (-60, 18)), image(TAN, "Builtin/RoundedRect", sliced=True)]),
                 node("Title", [centred((0, 30), (860, 200)), text("ROADSQUAD", 124), outline(5)]),
                 node("Star", [centred((0, 215), (140, 140)), text("\u2605", 130, GOLD), outline(3)])],
                id="logo")
    subtitle = node("Subtitle", [centred((0, 150), (900, 80)), text("SQUAD UP. ROLL OUT.", 48, "#FFFFFF"), outline(3)])
    progress = node("Progress", [centred((0, -640), (720, 64)), image(PANEL_DARK, "Builtin/RoundedRect", sliced=True)],
                    [node("Fill", [rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (696, 40)), filled_image(GOLD)], id="fill"),
                     node("Label", [centred((0, 80), (700, 70)), text("LOADING", 44), outline(3)])])
    root = node("SplashScreen", canvas_root(150) + [
        {"type": "CanvasGroup"},
        {"type": "SplashScreen", "canvas": ".", "group": ".", "progressImage": "#fill",
         "logoImage": "#logo", "delayBeforeLoad": 1, "minLoadTime": 2,
         "isNeedLoadSceneAfterQuillo": True}],
        [node("Sky", [full(), image(SKY, raycast=True)]),
         node("Haze", [rect((0, 0.36), (1, 0.5)), image(HAZE)]),
         ground, logo, subtitle, progress])
    write("SplashScreen/SplashScreen.json",
          "The start-up splash: the logo over a sky, sand and road scene, and a gold progress bar. "
          "Written by tools/map/make_shell_ui.py.", root)


def cover_panel(name, anchor_min, anchor_max, pivot, offset, color, stripe_rect, badge_pos):
    move = {"type": "LocalMoveAnimation", "setInBegin": True, "offset": list(offset),
            "showUiAnimationInfo": timing(0.32, EASE_IN_OUT),
            "hideUiAnimationInfo": timing(0.32, EASE_IN_OUT)}
    children = [node("Stripe", [stripe_rect, image(TAN)])]
    if badge_pos is not None:
        children.append(node("Badge", [rect(badge_pos, badge_pos, (0.5, 0.5), (0, 0), (220, 220)),
                                       image(OLIVE_DARK, "Builtin/Circle")],
                             [node("Star", [centred((0, 4), (200, 200)), text("\u2605", 150, GOLD), outline(3)])]))
    return node(name, [rect(anchor_min, anchor_max, pivot), image(color, raycast=True), move],
                children, id=name.lower())


def transition():
    shot = node("Screenshot", [full(), {"type": "RawImage", "color": "#FFFFFF", "raycastTarget": True},
                               {"type": "FadeAnimation", "beginAlpha": 0, "endAlpha": 1,
                                "isNeedEnableComponent": False,
                                "showUiAnimationInfo": timing(0.01),
                                "hideUiAnimationInfo": timing(0.35, EASE_OUT)}],
                active=False, id="shot")
    top = cover_panel("Top", (0, 0.5), (1, 1), (0.5, 0.5), (0, 1200), OLIVE,
                      rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 18)), (0.5, 0))
    bottom = cover_panel("Bottom", (0, 0), (1, 0.5), (0.5, 0.5), (0, -1200), SAND_DARK,
                         rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 18)), None)
    left = cover_panel("Left", (0, 0), (0.5, 1), (0.5, 0.5), (-700, 0), SAND_DARK,
                       rect((1, 0), (1, 1), (1, 0.5), (0, 0), (18, 0)), None)
    right = cover_panel("Right", (0.5, 0), (1, 1), (0.5, 0.5), (700, 0), OLIVE,
                        rect((0, 0), (0, 1), (0, 0.5), (0, 0), (18, 0)), (0, 0.5))
    root = node("MapTransitionWindow", canvas_root(200) + [
        {"type": "MapTransitionWindow", "windowType": "MapTransitionScreen",
         "isNeedDisableTouchOnShow": False, "isNeedDisableTouchOnHide": False,
         "renderTextureImage": "#shot",
         "renderTextureAnimation": {"path": "#shot", "component": "FadeAnimation"},
         "fromMainToMapCover": [{"path": "#top", "component": "LocalMoveAnimation"},
                                {"path": "#bottom", "component": "LocalMoveAnimation"}],
         "fromMapToMainCover": [{"path": "#left", "component": "LocalMoveAnimation"},
                                {"path": "#right", "component": "LocalMoveAnimation"}],
         "coveredHoldSeconds": 0.25}],
        [shot, bottom, top, left, right])
    write("UI/Windows/MapTransitionWindow.json",
          "The cover while the game moves between a level and the world map: two panels close "
          "(top and bottom toward the map, left and right back to the road), the last frame shows "
          "under them while the next scene loads, then they open and the frame fades. Written by "
          "tools/map/make_shell_ui.py.", root)




def map_window():
    play = node("PlayButton", [centred((0, 300), (560, 190), (0.5, 0)),
                               image("#4CB648", "Builtin/RoundedRect", raycast=True, sliced=True),
                               {"type": "Button", "targetGraphic": "#play"},
                               {"type": "PressedButtonAnimation", "pressedDownScale": 0.92,
                                "pressedAnimationInfo": timing(0.08), "unpressedAnimationInfo": timing(0.12)}],
                [node("Label", [full(), text("PLAY", 96), outline(4)])], id="play")
    ribbon = node("Ribbon", [centred((0, -170), (640, 130), (0.5, 1)),
                             image(OLIVE, "Builtin/RoundedRect", sliced=True)],
                  [node("Level", [full(), text("LEVEL 1", 70), outline(4)], id="level")])
    hint = node("Hint", [centred((0, 520), (900, 60), (0.5, 0)),
                         text("Drag to turn the world", 40, "#FFFFFF", "Normal"), outline(3)])
    panel = node("SafeArea", [full(), {"type": "SafeArea", "isSafeAreaX": True, "isSafeAreaY": True}],
                 [node("Content", [full(), {"type": "ScaleAnimation", "setInBegin": True, "beginScale": 0.85,
                                            "endScale": 1, "showUiAnimationInfo": timing(0.22, EASE_OUT),
                                            "hideUiAnimationInfo": timing(0.12)}],
                       [ribbon, hint, play], id="content")])
    root = node("MapWindow", canvas_root(10) + [
        {"type": "MapWindow", "windowType": "MapScreen", "playButton": "#play", "levelText": "#level",
         "animations": [{"path": "#content", "component": "ScaleAnimation"}]}],
        [panel])
    write("UI/Windows/MapWindow.json",
          "The world map's window: the level ahead on an olive ribbon at the top and a big PLAY "
          "button at the bottom; the planet stays free to turn between them. Written by "
          "tools/map/make_shell_ui.py.", root)


if __name__ == "__main__":
    splash()
    transition()
    map_window()
