#!/usr/bin/env python3
"""Writes the settings panel of the game screen (content/resources/UI/GameWindow.json, the
object "HapticPanel"): one row per switch, each a large button with its label on top and an
ON / OFF pill below. Run it after changing the rows here; the rest of the file is left alone.

    python3 tools/ui/make_settings_panel.py
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
FILE = os.path.join(ROOT, "content", "resources", "UI", "GameWindow.json")
ROW_H, GAP, WIDTH = 124, 12, 360


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def label(name, key, text, size, pos, height, color="#FFFFFF", rich=True):
    return {"name": name, "components": [
        rect((0, 1), (1, 1), pos, (-20, height), (0.5, 1)),
        {"type": "Text", "text": text, "fontSize": size, "alignment": "MiddleCenter",
         "color": color, "raycastTarget": False},
        {"type": "LocalizationItemRichText" if rich else "UiLocalizationItemText", "key": key}]}


def pill(name, ident, key, text, color, outline, active=True):
    obj = {"name": name, "id": ident, "components": [
        rect((0.5, 0), (0.5, 0), (0, 12), (200, 56), (0.5, 0)),
        {"type": "UiImage", "sprite": "Builtin/Circle", "fields": {"type": "Sliced"},
         "color": color, "raycastTarget": False}],
        "children": [{"name": "Text", "components": [
            rect((0, 0), (1, 1)),
            {"type": "Text", "text": text, "fontSize": 36, "alignment": "MiddleCenter",
             "color": "#FFFFFF", "raycastTarget": False},
            {"type": "LocalizationItemRichText", "key": key},
            {"type": "UiOutline", "effectColor": outline, "effectDistance": [2, -2]}]}]}
    if not active:
        obj["active"] = False
    return obj


def row(index, name, ident, extra_components, children):
    y = -(index * (ROW_H + GAP))
    return {"name": name, "id": ident, "components": [
        rect((0, 1), (1, 1), (0, y), (0, ROW_H), (0.5, 1)),
        {"type": "UiImage", "sprite": "Builtin/RoundedRect", "fields": {"type": "Sliced"},
         "color": "#1E2A36E6"},
        {"type": "ButtonPressSound"},
        {"type": "Button", "targetGraphic": "#" + ident}] + extra_components,
        "children": children}


def toggle_row(index, name, ident, key, english, switch):
    on, off = ident + "On", ident + "Off"
    return row(index, name, ident, [
        {"type": "ChangeImageButtonComponent", "firstImage": "#" + on, "secondImage": "#" + off},
        switch], [
        label("Label", key, english, 34, (0, -8), 46),
        pill("On", on, "settings_on", "<b>ON</b>", "#5CC94A", "#1F4A1AB0"),
        pill("Off", off, "settings_off", "<b>OFF</b>", "#7A828C", "#2A2E33B0", active=False)])


def panel():
    rows = [
        toggle_row(0, "HapticButton", "hapticButton", "settings_vibration", "<b>VIBRATION</b>",
                   {"type": "HapticSettingsButton"}),
        toggle_row(1, "MusicButton", "musicButton", "settings_music", "<b>MUSIC</b>",
                   {"type": "AudioSettingsButton", "audioType": "Background"}),
        toggle_row(2, "SoundButton", "soundButton", "settings_sound", "<b>SOUND</b>",
                   {"type": "AudioSettingsButton", "audioType": "Sound"}),
        row(3, "LanguageButton", "languageButton",
            [{"type": "LanguageSettingsButton", "languageText": "#languageName"}], [
                label("Label", "settings_language", "<b>LANGUAGE</b>", 34, (0, -8), 46),
                {"name": "Value", "id": "languageName", "components": [
                    rect((0, 0), (1, 0), (0, 12), (-20, 56), (0.5, 0)),
                    {"type": "Text", "text": "", "fontSize": 40, "alignment": "MiddleCenter",
                     "color": "#FFD23F", "raycastTarget": False}]}]),
        row(4, "PrivacyButton", "privacyButton", [{"type": "GDPRSettingsButton"}], [
            label("Label", "settings_privacy", "<b>PRIVACY</b>", 34, (0, -8), 46),
            label("Action", "settings_withdraw_consent", "Withdraw consent", 30, (0, -64), 46,
                  "#C9D3DD", rich=False)]),
        row(5, "FollowButton", "followButton", [
            {"type": "SocialNetworkButton", "socialNetworkName": "community",
             "url": "https://roadsquad.example/community", "reward": 50, "coinBarIndex": 0,
             "showHideMoneyAnimation": "#followReward", "moneyTransform": "#followReward"}], [
            label("Label", "settings_follow", "<b>FOLLOW US</b>", 34, (0, -8), 46),
            {"name": "Reward", "id": "followReward", "components": [
                rect((0.5, 0), (0.5, 0), (0, 12), (200, 56), (0.5, 0)),
                {"type": "UiImage", "sprite": "Builtin/Circle", "fields": {"type": "Sliced"},
                 "color": "#FFB400", "raycastTarget": False},
                {"type": "ScaleAnimation", "setInBegin": True, "beginScale": 0, "endScale": 1,
                 "showUiAnimationInfo": {"duration": 0.2}, "hideUiAnimationInfo": {"duration": 0.2}}],
             "children": [{"name": "Text", "components": [
                 rect((0, 0), (1, 1)),
                 {"type": "Text", "text": "<b>+50 $</b>", "fontSize": 36, "alignment": "MiddleCenter",
                  "color": "#FFFFFF", "raycastTarget": False},
                 {"type": "UiOutline", "effectColor": "#6A4A00B0", "effectDistance": [2, -2]}]}]}]),
    ]
    height = len(rows) * (ROW_H + GAP) - GAP
    return {"name": "HapticPanel", "id": "hapticPanel", "components": [
        rect((1, 1), (1, 1), (-36, -196), (WIDTH, height), (1, 1)),
        {"type": "ScaleAnimation", "setInBegin": True, "beginScale": 0, "endScale": 1,
         "showUiAnimationInfo": {"duration": 0.2, "curve": [[0, 0, 0, 2.2], [1, 1, 0, 0]]},
         "hideUiAnimationInfo": {"duration": 0.15}}], "children": rows}


def main():
    text = open(FILE).read()
    start = text.index('"name": "HapticPanel"')
    start = text.rindex("{", 0, start)
    depth, end = 0, start
    for end in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            break
    line_start = text.rindex("\n", 0, start) + 1
    indent = text[line_start:start]
    body = json.dumps(panel(), indent=1, ensure_ascii=False).replace("\n", "\n" + indent)
    text = text[:start] + body + text[end + 1:]
    json.loads(text)
    open(FILE, "w").write(text)
    print("make_settings_panel: wrote the panel into", os.path.relpath(FILE, ROOT))


if __name__ == "__main__":
    main()
