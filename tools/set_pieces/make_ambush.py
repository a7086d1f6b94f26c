#!/usr/bin/env python3
"""Writes the bandit ambush's content: Enemies/EnemyBandit (the ambush bandit: the rifle bandit of
Enemies/Bandit with a speech bubble over its head, not coming back once down) and
UI/Windows/BanditAmbushWindow (the demand, with the pay and fight buttons).

    tools/set_pieces/make_ambush.py
"""
import copy
import json
import os

from content_helpers import (RES, button, fade, image, label, obj, pop, rect, safe_area, ui,
                             window_root, write)


def bandit():
    with open(os.path.join(RES, "Enemies", "Bandit.json")) as f:
        data = json.load(f)
    root = copy.deepcopy(data["root"])
    root["name"] = "EnemyBandit"
    enemy = next(c for c in root["components"] if c["type"] == "Enemy")
    enemy["type"] = "EnemyBandit"
    # An ambush is met once: a bandit who falls stays down.
    enemy["healthSettings"]["canRespawn"] = False
    enemy["respawnOnlyIfVisible"] = False
    enemy["dialogueBarAnimation"] = "#bubble"
    model = root["children"][0]
    # The world canvas keeps its centimetre scale; the bubble that pops in is a panel inside
    # it (a scale animation sets the scale of its own object).
    bubble = {
        "name": "Bubble", "components": [
            {"type": "RectTransform", "localPosition": [0, 2.75, 0], "localRotation": [50, 0, 0],
             "localScale": [0.011, 0.011, 0.011], "anchorMin": [0.5, 0.5],
             "anchorMax": [0.5, 0.5], "pivot": [0.5, 0], "sizeDelta": [260, 110]},
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 6},
            {"type": "LookAtCamera"}],
        "children": [ui("Panel", rect(stretch=True), [
            {"type": "ScaleAnimation", "setInBegin": True, "beginScale": 0, "endScale": 1,
             "showUiAnimationInfo": {"duration": 0.25,
                                     "curve": [[0, 0, 0, 2.6], [0.7, 1.1, 0, 0], [1, 1, 0, 0]],
                                     "isNeedIgnoreTimeScale": True},
             "hideUiAnimationInfo": {"duration": 0.15, "isNeedIgnoreTimeScale": True}}], [
            ui("Back", rect(stretch=True), [image("#FFFFFFF0")]),
            ui("Tail", rect((0.5, 0), (0, -8), (34, 34)),
               [image("#FFFFFFF0", sprite="Builtin/White", sliced=False)]),
            label("Words", "Stop right there!", 40, (0, 0), (240, 100), color="#2A1A1A",
                  outline=False)], id="bubble", active=False)]}
    model.setdefault("children", []).append(bubble)
    write("Enemies/EnemyBandit", {
        "// note": "The ambush bandit: the rifle bandit of Enemies/Bandit, as EnemyBandit. An "
                   "ambush creates it at the roadside and walks it out; the one who talks shows "
                   "the speech bubble. It holds its fire until the player chooses to fight, and "
                   "once down it stays down. Written by tools/set_pieces/make_ambush.py.",
        "root": root})


def window():
    texts = ["Nobody passes our road for free.", "Pay the toll, soldier:",
             "...or we settle this the hard way."]
    fight = button("FightButton", "fight", "FIGHT!", "#D8322C", (0, -395), (660, 150), font=60)
    pay = button("PayButton", "pay", "PAY", "#4FB33A", (0, -215), (660, 170), font=64, children=[
        {"template": "UI/Upgrades/CurrencyItem", "name": "Price", "id": "buttonPrice",
         "overrides": {".": {"fields": {"RectTransform": {
             "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [140, 4], "sizeDelta": [220, 110]}}}}}])
    # The pay button can be locked while the balance is short.
    pay["components"].append({"type": "CustomButton", "button": "#pay", "buttonImage": "#pay",
                              "normalSprite": "Builtin/RoundedRect",
                              "lockedSprite": "Builtin/RoundedRect",
                              "pressedButtonAnimation": "#pay"})
    pay["children"][0]["components"][0]["anchoredPosition"] = [-110, 4]
    for b in (pay, fight):
        b["components"].append(pop(0.3))
    panel = ui("Panel", rect((0.5, 0.5), (0, -400), (900, 1000)),
               [image("#1B1D18F2"), pop()],
               [ui("Ribbon", rect((0.5, 1), (0, 0), (720, 140)), [image("#8E2A1E")],
                   [label("Title", "AMBUSH!", 80, (0, 2), (660, 140))]),
                label("Line0", "", 50, (0, 330), (800, 130), id="line0"),
                label("Line1", "", 50, (0, 210), (800, 90), id="line1"),
                ui("TollRow", rect((0.5, 0.5), (0, 115), (800, 110)), [], [
                    label("Toll", "", 88, (-120, 0), (260, 120), color="#FFD23F", id="textPrice"),
                    {"template": "UI/Upgrades/CurrencyItem", "name": "TollItem",
                     "id": "textPriceItem",
                     "overrides": {".": {"fields": {"RectTransform": {
                         "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                         "anchoredPosition": [120, 0], "sizeDelta": [260, 120]}}}}}]),
                label("Line2", "", 46, (0, 0), (800, 110), id="line2"),
                pay, fight])
    component = {
        "type": "BanditAmbushWindow", "windowType": "BanditAmbushWindow",
        "fightButton": "#fight", "payButton": "#pay",
        "buttonAnimations": [{"path": "#pay", "component": "ScaleAnimation"},
                             {"path": "#fight", "component": "ScaleAnimation"}],
        "buttonPrice": "#buttonPrice", "textPriceItem": "#textPriceItem",
        "textPrice": "#textPrice", "payButtonLocker": "#pay",
        "textFields": ["#line0", "#line1", "#line2"], "textValues": texts,
        "duration": 0.03, "sentenceEndDelay": 0.5, "currencySetDelay": 0.5,
        "textShowDelay": 0.4,
        "animations": [{"path": "#dim", "component": "FadeAnimation"},
                       {"path": "#panel", "component": "ScaleAnimation"}]}
    dim = ui("Dim", rect(stretch=True), [image("#00000000", sprite="Builtin/White", raycast=True,
                                              sliced=False), fade(0.35)], id="dim")
    panel["id"] = "panel"
    write("UI/Windows/BanditAmbushWindow", {
        "// note": "The bandits' demand for the 1080 x 1920 reference screen, low on the screen "
                   "so the bandits stay in view above it: a dark panel with a rust ribbon, the "
                   "typed lines, the toll with its currency, a green PAY button (locked while the "
                   "balance is short) and a red FIGHT! button. Times run unscaled. Written by "
                   "tools/set_pieces/make_ambush.py.",
        "root": window_root("BanditAmbushWindow", component, [dim, safe_area([panel])])})


if __name__ == "__main__":
    bandit()
    window()
