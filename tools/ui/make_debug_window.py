#!/usr/bin/env python3
"""Writes the testers' windows: the debug window (UI/Windows/DebugWindow.json), the log console
(UI/Debug/ConsoleWindow.json) and its line (UI/Debug/ConsoleItem.json). Every label carries its
localisation key; the texts are in content/localization.

    python3 tools/ui/make_debug_window.py
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "UI")
PANEL, BUTTON, OFF_BUTTON, TEXT = "#1B1D18F2", "#3C6E9E", "#7A828C", "#FFFFFF"


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(x, y, w, h):
    """A box by its top-left corner, in the 1000-wide panel's own pixels from its top-left."""
    return rect((0, 1), (0, 1), (x + w / 2, -(y + h / 2)), (w, h))


def panel_image(color, raycast=False):
    return {"type": "UiImage", "sprite": "Builtin/RoundedRect", "color": color,
            "raycastTarget": raycast, "fields": {"type": "Sliced"}}


def label(text, key, size=34, color=TEXT, align="MiddleCenter", plain=False, name="Label"):
    comps = [rect((0, 0), (1, 1)),
             {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False}]
    if key:
        comps.append({"type": "UiLocalizationItemText" if plain else "LocalizationItemRichText",
                      "key": key})
    return {"name": name, "components": comps}


def button(name, ident, box, key, english, color=BUTTON):
    return {"name": name, "id": ident, "components": [
        at(*box), panel_image(color, True), {"type": "ButtonPressSound"},
        {"type": "Button", "targetGraphic": "#" + ident}],
        "children": [label(english, key, plain=True)]}


def toggle(name, ident, box, key, english):
    x, y, w, h = box
    return {"name": name, "id": ident, "components": [
        at(*box), panel_image("#2A3038", True),
        {"type": "Toggle", "graphic": "#" + ident + "Check", "isOn": True}],
        "children": [
            {"name": "Box", "components": [rect((0, 0.5), (0, 0.5), (44, 0), (56, 56)),
                                           panel_image("#FFFFFF")],
             "children": [{"name": "Check", "id": ident + "Check", "components": [
                 rect((0, 0), (1, 1), (0, 0), (-16, -16)), panel_image("#5CC94A")]}]},
            {"name": "Text", "components": [
                rect((0, 0), (1, 1), (44, 0), (-100, 0)),
                {"type": "Text", "text": english, "fontSize": 32, "alignment": "MiddleLeft",
                 "color": TEXT, "raycastTarget": False},
                {"type": "UiLocalizationItemText", "key": key}]}]}


def field(name, ident, box, placeholder):
    return {"name": name, "id": ident, "components": [
        at(*box), panel_image("#F4F1E8", True),
        {"type": "InputField", "textComponent": "#" + ident + "Text", "characterLimit": 9,
         "caretColor": "#1B1D18", "text": placeholder}],
        "children": [{"name": "Text", "id": ident + "Text", "components": [
            rect((0, 0), (1, 1), (0, 0), (-24, 0)),
            {"type": "Text", "text": "", "fontSize": 34, "alignment": "MiddleLeft",
             "color": "#1B1D18", "raycastTarget": False}]}]}


def window_root(name, component, order, children):
    return {"name": name, "components": [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1080, 1920], "screenMatchMode": "MatchWidthOrHeight",
         "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"}, component], "children": children}


def debug_window():
    W = 1000
    rows = []
    y = 110
    rows.append({"name": "Title", "components": [at(0, 20, W, 80)] + label(
        "<b>DEBUG</b>", "debug_title", 56)["components"][1:]})
    rows.append({"name": "LevelLabel", "components": [at(30, y, 200, 90)] + label(
        "Level", "debug_level", 34, align="MiddleLeft", plain=True)["components"][1:]})
    rows.append({"name": "Level", "id": "levelDropdown", "components": [
        at(200, y, 300, 90), panel_image("#F4F1E8", True),
        {"type": "Dropdown", "captionText": "#levelCaption", "itemHeight": 84, "itemFontSize": 36}],
        "children": [{"name": "Caption", "id": "levelCaption", "components": [
            rect((0, 0), (1, 1), (0, 0), (-30, 0)),
            {"type": "Text", "text": "", "fontSize": 36, "alignment": "MiddleLeft",
             "color": "#1B1D18", "raycastTarget": False}]}]})
    rows.append(button("SetLevel", "setLevel", (520, y, 220, 90), "debug_set_level", "Go to level"))
    rows.append(button("NextLevel", "nextLevel", (760, y, 210, 90), "debug_next_level", "Next level"))
    y += 120
    rows.append(button("AddCurrency", "addCurrency", (30, y, 460, 100), "debug_add_currency",
                       "+10000 of each"))
    rows.append(button("ResetPrefs", "resetPrefs", (510, y, 460, 100), "debug_reset_prefs",
                       "Reset progress", "#B5443A"))
    y += 130
    toggles = [("ReceiveDamage", "receiveDamage", "debug_receive_damage", "Receive damage"),
               ("ShowAds", "showAds", "debug_show_ads", "Show ads"),
               ("ShowFps", "showFps", "debug_show_fps", "Show FPS"),
               ("HideUi", "hideUi", "debug_hide_ui", "Hide UI"),
               ("Alternative", "alternative", "debug_alternative_characters", "Alternative units"),
               ("Nuke", "nuke", "debug_nuke_window", "Nuke window")]
    for i, (name, ident, key, english) in enumerate(toggles):
        col, line = i % 2, i // 2
        rows.append(toggle(name, ident, (30 + col * 480, y + line * 110, 460, 96), key, english))
    y += 3 * 110 + 20
    rows.append(button("Solo", "solo", (30, y, 300, 100), "debug_solo", "Leave one unit"))
    rows.append(button("Tanks", "tanks", (350, y, 300, 100), "debug_spawn_tank", "Tanks"))
    rows.append(button("Reload", "reload", (670, y, 300, 100), "debug_reload", "Reload scene"))
    y += 130
    for name, ident, key, english, placeholder in (
            ("Colour", "color", "debug_color", "Colour", "#FF8800"),
            ("Emission", "emission", "debug_emission", "Emission", "#332200")):
        rows.append({"name": name + "Label", "components": [at(30, y, 240, 90)] + label(
            english, key, 34, align="MiddleLeft", plain=True)["components"][1:]})
        rows.append(field(name + "Field", ident + "Field", (280, y, 440, 90), placeholder))
        rows.append(button("Set" + name, "set" + name, (740, y, 230, 90), "debug_apply", "Set"))
        y += 110
    y += 10
    rows.append(button("Console", "console", (30, y, 300, 110), "debug_console", "Console"))
    rows.append(button("SaveReplay", "saveReplay", (350, y, 300, 110), "debug_save_replay",
                       "Save replay"))
    rows.append(button("Close", "close", (670, y, 300, 110), "debug_close", "Close", OFF_BUTTON))
    y += 140
    rows.append({"name": "Fps", "components": [
        at(30, y, W - 60, 50),
        {"type": "Text", "text": "", "fontSize": 30, "alignment": "MiddleCenter",
         "color": "#C9D3DD", "raycastTarget": False},
        {"type": "FPSDisplay", "color": "#C9D3DD"}]})
    height = y + 80
    confirm = {"name": "ResetConfirm", "id": "resetConfirm", "components": [
        rect((0, 0), (1, 1)), {"type": "UiImage", "sprite": "Builtin/White", "color": "#000000B0",
                               "raycastTarget": True}],
        "children": [{"name": "Box", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, 0), (820, 420)), panel_image("#2A1D1B")], "children": [
            {"name": "Question", "components": [at(40, 40, 740, 180)] + label(
                "Delete all saved progress?", "debug_reset_confirm", 44, plain=True)["components"][1:]},
            button("Yes", "resetYes", (40, 260, 350, 110), "debug_yes", "Delete", "#B5443A"),
            button("No", "resetNo", (430, 260, 350, 110), "debug_no", "Cancel", OFF_BUTTON)]}]}
    panel = {"name": "Panel", "id": "panel", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (W, height)), panel_image(PANEL, True),
        {"type": "ScaleAnimation", "setInBegin": True, "beginScale": 0.9, "endScale": 1,
         "showUiAnimationInfo": {"duration": 0.12, "isNeedIgnoreTimeScale": True},
         "hideUiAnimationInfo": {"duration": 0.1, "isNeedIgnoreTimeScale": True}}],
        "children": rows + [confirm]}
    window = {"type": "BaseDebugWindow", "windowType": "DebugScreen",
              "animations": [{"path": "#panel", "component": "ScaleAnimation"}],
              "closeButton": "#close", "canReceiveDamage": "#receiveDamage",
              "isNeedShowAdsToggle": "#showAds", "isNeedShowFpsText": "#showFps",
              "isNeedDisableUi": "#hideUi", "isAlternativeCharacters": "#alternative",
              "isNukeWindowEnabled": "#nuke", "saveReplayButton": "#saveReplay",
              "showConsoleButton": "#console", "leaveSoloCharacterButton": "#solo",
              "reloadSceneButton": "#reload", "addCurrencyButton": "#addCurrency",
              "resetPrefsButton": "#resetPrefs", "nextLevelButton": "#nextLevel",
              "setLevelButton": "#setLevel", "setColorButton": "#setColour",
              "setEmissionButton": "#setEmission", "spawnTank": "#tanks",
              "levelIndexDropdown": "#levelDropdown", "colorInputField": "#colorField",
              "emissionInputField": "#emissionField", "consoleWindowTemplate": "UI/Debug/ConsoleWindow",
              "resetConfirmPanel": "#resetConfirm", "resetConfirmYesButton": "#resetYes",
              "resetConfirmNoButton": "#resetNo"}
    dim = {"name": "Dim", "components": [rect((0, 0), (1, 1)),
                                         {"type": "UiImage", "sprite": "Builtin/White",
                                          "color": "#00000080", "raycastTarget": True}]}
    safe = {"name": "SafeArea", "components": [rect((0, 0), (1, 1)),
                                               {"type": "SafeArea", "isSafeAreaX": True,
                                                "isSafeAreaY": True}], "children": [panel]}
    return {"// note": "The testers' window. Written by tools/ui/make_debug_window.py.",
            "root": window_root("DebugWindow", window, 100, [dim, safe])}


def console_window():
    W, H = 1000, 1500
    console = {"type": "ConsoleWindow", "consoleItemTemplate": "UI/Debug/ConsoleItem",
               "content": "#content", "stacktraceText": "#stack", "messageText": "#message",
               "closeButton": "#close", "clearButton": "#clear"}
    children = [
        {"name": "Title", "components": [at(0, 20, W, 80)] + label(
            "<b>CONSOLE</b>", "console_title", 52)["components"][1:]},
        {"name": "List", "components": [at(30, 110, W - 60, 900), panel_image("#0E100D"),
                                        {"type": "RectMask"}],
         "children": [{"name": "Content", "id": "content", "components": [
             rect((0, 1), (1, 1), (0, 0), (0, 900), (0.5, 1)),
             {"type": "VerticalLayoutGroup", "spacing": 6, "childForceExpandHeight": False,
              "childControlHeight": False, "childControlWidth": True, "childForceExpandWidth": True, "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}}]}]},
        {"name": "Details", "components": [at(30, 1030, W - 60, 300), panel_image("#0E100D")],
         "children": [
             {"name": "Message", "id": "message", "components": [
                 rect((0, 1), (1, 1), (0, -20), (-40, 200), (0.5, 1)),
                 {"type": "Text", "text": "", "fontSize": 28, "alignment": "UpperLeft",
                  "color": TEXT, "raycastTarget": False}]},
             {"name": "Stack", "id": "stack", "components": [
                 rect((0, 0), (1, 0), (0, 20), (-40, 60), (0.5, 0)),
                 {"type": "Text", "text": "", "fontSize": 26, "alignment": "LowerLeft",
                  "color": "#9AA5B1", "raycastTarget": False}]}]},
        button("Clear", "clear", (30, 1360, 460, 110), "console_clear", "Clear", "#B5443A"),
        button("Close", "close", (510, 1360, 460, 110), "console_close", "Close", OFF_BUTTON),
    ]
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (W, H)),
                                             panel_image(PANEL, True)], "children": children}
    root = {"name": "ConsoleWindow", "components": [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": 150},
        {"type": "GraphicRaycaster"}, console,
        {"type": "UiImage", "sprite": "Builtin/White", "color": "#000000A0", "raycastTarget": True}],
        "children": [panel]}
    return {"// note": "The log console, opened from the debug window above everything. Written "
                       "by tools/ui/make_debug_window.py.", "root": root}


def console_item():
    return {"// note": "One line of the log console. Written by tools/ui/make_debug_window.py.",
            "root": {"name": "ConsoleItem", "id": "item", "components": [
                rect((0, 1), (1, 1), (0, 0), (0, 64), (0.5, 1)),
                {"type": "LayoutElement", "preferredHeight": 64},
                panel_image("#20241E", True), {"type": "Button", "targetGraphic": "#item"},
                {"type": "ConsoleItem", "rectTransform": "#item", "roundImage": "#marker",
                 "messageText": "#messageLine", "stacktraceText": "#stackLine",
                 "countText": "#count"}],
                "children": [
                    {"name": "Marker", "id": "marker", "components": [
                        rect((0, 0.5), (0, 0.5), (30, 0), (28, 28)),
                        {"type": "UiImage", "sprite": "Builtin/Circle", "color": "#FFFFFF",
                         "raycastTarget": False}]},
                    {"name": "Message", "id": "messageLine", "components": [
                        rect((0, 0), (1, 1), (10, 0), (-140, 0)),
                        {"type": "Text", "text": "", "fontSize": 26, "alignment": "MiddleLeft",
                         "color": TEXT, "raycastTarget": False, "horizontalOverflow": "Wrap",
                         "verticalOverflow": "Truncate"}]},
                    {"name": "Stack", "id": "stackLine", "active": False, "components": [
                        rect((0, 0), (1, 1)),
                        {"type": "Text", "text": "", "fontSize": 20, "raycastTarget": False}]},
                    {"name": "Count", "id": "count", "components": [
                        rect((1, 0.5), (1, 0.5), (-44, 0), (70, 44)),
                        {"type": "Text", "text": "", "fontSize": 28, "alignment": "MiddleCenter",
                         "color": "#FFD23F", "raycastTarget": False}]}]}}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    write(os.path.join(OUT, "Windows", "DebugWindow.json"), debug_window())
    write(os.path.join(OUT, "Debug", "ConsoleWindow.json"), console_window())
    write(os.path.join(OUT, "Debug", "ConsoleItem.json"), console_item())


if __name__ == "__main__":
    main()
