#!/usr/bin/env python3
"""Writes the set pieces that tie the road to the ads: the teleport pair
(LevelObjects/Teleport), the rewarded truck (LevelObjects/RewardedTruck) with its popup
(UI/TrackRewardPopup), the in-game ad place (LevelObjects/AdPlace), the rush mode's window
(UI/Windows/RushModeWindow), the units' rush aura (Effects/RushAura) and the nuke test aid's
window (UI/Windows/NukeWindow).

    tools/set_pieces/make_ad_places.py

The level builder moves each teleport's second entrance and both arrival points by overrides.
"""
from content_helpers import (OUTLINE, button, fade, image, label, nested, obj, pop, rect,
                             safe_area, shape, text, ui, window_root, write)

CYAN = "LevelObjects/Materials/TeleportGlow"
PARTS = "Materials/Parts"


def materials():
    write("LevelObjects/Materials/TeleportGlow.material", {
        "// note": "The teleport's portal light and the rush aura: bright cyan, unlit.",
        "kind": "Material", "shader": "Unlit", "color": "#3FE6FF"})
    write("LevelObjects/Materials/TruckBody.material", {
        "// note": "The supply truck's sand-painted body.", "kind": "Material", "shader": "Lit",
        "color": "#C9A86A"})
    write("LevelObjects/Materials/TruckDark.material", {
        "// note": "The supply truck's tyres, grille and canvas frame.", "kind": "Material",
        "shader": "Lit", "color": "#2A2B2E"})


def portal(name, id_prefix):
    """One entrance: a concrete arch over a glowing pad, its trigger on the pad."""
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 2.4],
                       "center": [0, 1.5, 0]},
                      {"type": "CollisionChecker"}], layer="Trigger", id=id_prefix, children=[
        shape("Pad", "Primitives/Cylinder", CYAN, (0, 0.03, 0), (4.6, 0.02, 2.4), shadows=False),
        shape("PillarL", "Primitives/Box", "Levels/Materials/Concrete", (-2.7, 1.9, 0),
              (0.7, 3.8, 0.9)),
        shape("PillarR", "Primitives/Box", "Levels/Materials/Concrete", (2.7, 1.9, 0),
              (0.7, 3.8, 0.9)),
        shape("Lintel", "Primitives/Box", "Levels/Materials/Concrete", (0, 4.0, 0),
              (6.1, 0.6, 0.9)),
        shape("Glow", "Primitives/Box", CYAN, (0, 3.62, 0), (4.6, 0.14, 0.5), shadows=False),
        shape("Veil", "Primitives/Box", CYAN, (0, 1.8, 0), (4.6, 3.5, 0.04), shadows=False)])


def teleport():
    def camera(name, id, z):
        return obj(name, [{"type": "VirtualCamera", "enabled": False, "priority": 0,
                           "lens": {"fieldOfView": 55}, "lookAt": f"#{id}Look"}],
                   position=(0, 9, z - 11), id=id)
    write("LevelObjects/Teleport", {
        "// note": "A teleport pair: two concrete arches over glowing cyan pads. The leader point "
                   "walking into one sends the crowd to the other's arrival point behind the "
                   "screen transition (an interstitial is asked for), each arch's camera filming "
                   "its side; the pair then stays closed for 3 s. The level builder moves "
                   "SecondEnter, SecondArrival, SecondLook and SecondCamera to the far end and "
                   "both arrival points beyond their arches. Written by "
                   "tools/set_pieces/make_ad_places.py.",
        "root": {"name": "Teleport", "components": [
            {"type": "Teleport", "firstEnter": "#first", "secondEnter": "#second",
             "firstEnterTransform": "#firstArrival", "secondEnterTransform": "#secondArrival",
             "firstEnterVirtualCamera": "#firstCamera",
             "secondEnterVirtualCamera": "#secondCamera", "teleportBlockTime": 3}],
            "children": [
                portal("FirstEnter", "first"), portal("SecondEnter", "second"),
                obj("FirstArrival", position=(0, 0, -4), id="firstArrival"),
                obj("SecondArrival", position=(0, 0, 4), id="secondArrival"),
                obj("FirstLook", position=(0, 1, 0), id="firstCameraLook"),
                obj("SecondLook", position=(0, 1, 0), id="secondCameraLook"),
                camera("FirstCamera", "firstCamera", 0), camera("SecondCamera", "secondCamera", 0)]}})


def truck():
    dark, body = "LevelObjects/Materials/TruckDark", "LevelObjects/Materials/TruckBody"
    wheels = [shape(f"Wheel{k}", "Primitives/Cylinder", dark, (x, 0.5, z), (1.0, 0.35, 1.0),
                    rotation=(0, 0, 90))
              for k, (x, z) in enumerate([(-1.15, 1.9), (1.15, 1.9), (-1.15, -1.2),
                                          (1.15, -1.2), (-1.15, -2.3), (1.15, -2.3)])]
    cargo = [
        shape("MoneyCargo", "Resources/Meshes/Money", "Resources/Materials/Item", (-0.5, 1.75, -1.2),
              (2.2, 2.2, 2.2), id="moneyCargo"),
        shape("MoneyCargo2", "Resources/Meshes/Money", "Resources/Materials/Item",
              (-0.45, 2.05, -1.25), (2.2, 2.2, 2.2), id="moneyCargo2"),
        shape("OilCargo", "Resources/Meshes/Oil", "Resources/Materials/Item", (0.55, 1.5, -0.6),
              (2.4, 2.4, 2.4), id="oilCargo"),
        shape("SteelCargo", "Resources/Meshes/Steel", "Resources/Materials/Item", (0.5, 1.5, -2.1),
              (2.4, 2.4, 2.4), id="steelCargo")]
    model = obj("Model", children=[
        shape("Chassis", "Primitives/Box", dark, (0, 0.8, 0), (2.2, 0.35, 6.0)),
        shape("Cab", "Primitives/Box", body, (0, 1.7, 2.0), (2.3, 1.7, 1.8)),
        shape("Window", "Primitives/Box", "Levels/Materials/HeliGlass", (0, 2.05, 2.92),
              (2.0, 0.7, 0.05)),
        shape("Bed", "Primitives/Box", body, (0, 1.15, -1.25), (2.4, 0.35, 3.6)),
        shape("SideL", "Primitives/Box", body, (-1.15, 1.55, -1.25), (0.1, 0.5, 3.6)),
        shape("SideR", "Primitives/Box", body, (1.15, 1.55, -1.25), (0.1, 0.5, 3.6)),
        shape("Tail", "Primitives/Box", body, (0, 1.55, -3.0), (2.4, 0.5, 0.1)),
        shape("Beacon", "Primitives/Sphere", CYAN, (0, 2.65, 2.0), (0.35, 0.35, 0.35),
              shadows=False)] + wheels + cargo)
    glow = nested("Effects/UpgradeSparkle", "Glow", position=(0, 1.6, -1.2), id="glow")
    popup_canvas = {"name": "PopupCanvas", "id": "popupCanvas", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "pivot": [0.5, 0.5], "sizeDelta": [800, 700], "localPosition": [-2.4, 5.6, 0],
         "localRotation": [55, 0, 0], "localScale": [0.0075, 0.0075, 0.0075]},
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 8},
        # The truck may stand either way round; its offer always faces the crowd camera.
        {"type": "LookAtCamera"},
        {"type": "GraphicRaycaster"}]}
    chest = {
        "type": "RewardedTruck",
        "resourcesToDrop": [{"resourceToDrop": "Resources/Money", "resourceAmount": 10,
                             "resourcesToDrop": 5},
                            {"resourceToDrop": "Resources/Oil", "resourceAmount": 5,
                             "resourcesToDrop": 3},
                            {"resourceToDrop": "Resources/Steel", "resourceAmount": 5,
                             "resourcesToDrop": 3}],
        "dropPoint": "#dropPoint", "directionPoint": "#directionPoint", "scatterAngle": 120,
        "dropForce": {"minValue": 0.3, "maxValue": 0.7}, "dropUpForce": 0.9,
        "resourcesDropDelay": 0.3, "resourcePickDelay": 0.03,
        "popupOffset": [0, 0, 0], "graphicRaycaster": "#popupCanvas",
        "rewardPopupTemplate": "UI/TrackRewardPopup", "upgradePopupParent": "#popupCanvas",
        "glowEffect": "#glow",
        "visualResources": ["#moneyCargo", "#moneyCargo2", "#oilCargo", "#steelCargo"]}
    write("LevelObjects/RewardedTruck", {
        "// note": "The rewarded truck: a sand-painted supply truck with Money, Oil and Steel on "
                   "its bed and a cyan glitter over it. The leader point walking up to its side "
                   "opens the popup over it; a watched rewarded ad throws the load out toward "
                   "the road (local -x) like a chest, once per level state. Place it beside the "
                   "road with its side to the crowd. Written by tools/set_pieces/make_ad_places.py.",
        "root": {"name": "RewardedTruck", "layer": "Trigger", "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [-2.2, 1, -0.5],
             "size": [4.4, 2, 6.4]}, chest],
            "children": [model, glow, popup_canvas,
                         obj("Body", [{"type": "BoxCollider", "center": [0, 1.3, 0],
                                       "size": [2.4, 2.6, 6.0]}], layer="Obstacle"),
                         obj("DropPoint", position=(-1.4, 1.8, -1.2), id="dropPoint"),
                         obj("DirectionPoint", position=(-6, 0, -1.2), id="directionPoint")]}})


def popup():
    claim = button("ClaimButton", "claim", "\u25b6  GET IT", "#4FB33A", (0, -190), (560, 170),
                   font=64)
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (760, 620)), [image("#1B1D18E8"), pop(0.25, 0.18)],
               [label("Title", "SUPPLY TRUCK", 64, (0, 240), (700, 100)),
                ui("Currencies", rect((0.5, 0.5), (0, 50), (600, 220)), [
                    {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                     "childControlWidth": True, "childControlHeight": True,
                     "childForceExpandWidth": False, "childForceExpandHeight": False},
                    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize",
                     "verticalFit": "PreferredSize"}], id="currencies"),
                claim], id="panel")
    write("UI/TrackRewardPopup", {
        "// note": "The rewarded truck's offer, on the truck's world canvas: a dark panel with the "
                   "truck's currencies (the largest on top) and a green GET IT button that plays a "
                   "rewarded ad. Written by tools/set_pieces/make_ad_places.py.",
        "root": {"name": "TrackRewardPopup", "components": [
            rect((0.5, 0.5), (0, 0), (800, 700)),
            {"type": "TrackRewardPopup", "claimButton": "#claim", "currencyRoot": "#currencies",
             "horizontalGroup": "LevelObjects/Gates/UI/CurrencyRow",
             "currencyItemTemplate": "UI/Upgrades/CurrencyItem", "showAnimation": "#panel",
             "largeFontSize": 60}], "children": [panel]}})


def ad_place():
    write("LevelObjects/AdPlace", {
        "// note": "An in-game ad place: an invisible trigger across the road. By default it "
                   "offers the rush mode when an interstitial is available and shows the ad once "
                   "the rush has begun. Written by tools/set_pieces/make_ad_places.py.",
        "root": {"name": "AdPlace", "layer": "Trigger", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [32, 3, 2], "center": [0, 1.5, 0]},
            {"type": "AdsByInGamePlace", "placeType": "InGamePlace",
             "isNeedEnableRushMode": True}]}})


def rush_window():
    ok = button("OkButton", "ok", "GO!", "#F2A51A", (0, -230), (560, 180), font=80)
    ok["components"].append({"type": "CustomButton", "button": "#ok", "buttonImage": "#ok",
                             "pressedButtonAnimation": "#ok"})
    offer = ui("Offer", rect((0.5, 0.5), (0, 60), (860, 760)), [image("#1B1D18F2"), pop()], [
        ui("Ribbon", rect((0.5, 1), (0, 0), (640, 140)), [image("#F2A51A")],
           [label("Title", "RUSH!", 88, (0, 2), (600, 140))]),
        label("Pitch", "Unstoppable for a few seconds: faster, fearless, firing flat out!", 54,
              (0, 80), (760, 300)),
        ok], id="offer")
    timer = ui("Timer", rect((0.5, 1), (0, -230), (820, 120)), [pop(0.2, 0.2)], [
        ui("Back", rect(stretch=True), [image("#1B1D18D8")]),
        ui("Fill", rect((0.5, 0.5), (0, 0), (790, 90)),
           [image("#3FE6FF", sprite="Builtin/White",
                  fill={"fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 1})],
           id="fill"),
        label("Label", "RUSH", 64, (0, 2), (700, 110))], id="timer")
    timer["components"][1]["setInBegin"] = True
    dim = ui("Dim", rect(stretch=True), [image("#00000000", sprite="Builtin/White", raycast=False,
                                              sliced=False), fade(0.45)], id="dim")
    component = {"type": "RushModeWindow", "windowType": "RushMode",
                 "showHideStartRushModeAnimations": [
                     {"path": "#dim", "component": "FadeAnimation"},
                     {"path": "#offer", "component": "ScaleAnimation"}],
                 "showHideRushModeTimerAnimation": {"path": "#timer", "component": "ScaleAnimation"},
                 "okButton": {"path": "#ok", "component": "CustomButton"},
                 "rushModeTimerImage": "#fill", "isNeedDisableTouchOnShow": False,
                 "isNeedDisableTouchOnHide": False}
    write("UI/Windows/RushModeWindow", {
        "// note": "The rush mode: first the offer over the frozen game (an orange ribbon, the "
                   "pitch and a big GO! button), then, while the rush runs, a cyan bar at the top "
                   "that empties with it. Times run unscaled. Written by "
                   "tools/set_pieces/make_ad_places.py.",
        "root": window_root("RushModeWindow", component,
                            [dim, safe_area([offer, timer])], sorting=28)})


def aura():
    write("Effects/RushAura", {
        "// note": "A unit in a rush: a cyan ring of light at its feet and cyan sparks rising, "
                   "looping until the rush ends (RushModeUnitComponent scales it in and out).",
        "root": {"name": "RushAura", "components": [
            {"type": "EffectHandler", "particleSystems": ["Sparks"], "destroyDelay": 0}],
            "children": [
                shape("Ring", "Primitives/Cylinder", CYAN, (0, 0.04, 0), (1.5, 0.01, 1.5),
                      shadows=False),
                obj("Sparks", [{"type": "ParticleSystem",
                                "materials": ["Materials/Effects/ParticleAdditive"],
                                "playOnAwake": True, "duration": 0.5, "looping": True,
                                "startLifetime": [0.4, 0.7], "startSpeed": [1.2, 2.4],
                                "startSize": [0.12, 0.2], "startColor": "#3FE6FF",
                                "startColorAlt": "#BFF6FF", "rateOverTime": 24,
                                "shape": "Cone", "shapeAngle": 12, "shapeRadius": 0.5,
                                "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"},
                                                      {"time": 1, "color": "#FFFFFF00"}],
                                "maxParticles": 24}], rotation=(-90, 0, 0))]}})


def nuke_window():
    fire = button("FireButton", "fire", "NUKE", "#D8322C", (0, 0), (300, 300), font=64)
    content = ui("Content", rect((1, 0), (-220, 420), (320, 320)), [], [fire], id="content")
    component = {"type": "NukeWindow", "windowType": "NukeWindow", "fireButton": "#fire",
                 "nukeObject": "#content", "buttonTransform": "#fire", "pressDuration": 0.12,
                 "offset": -14, "animationCurve": [[0, 0], [0.5, 1], [1, 0]],
                 "bombTemplate": "Weapons/BossTankShell", "bulletSpawnHeight": 12, "radius": 40,
                 "explosionLayerMask": {"value": 256}, "isNeedDisableTouchOnShow": False,
                 "isNeedDisableTouchOnHide": False}
    write("UI/Windows/NukeWindow", {
        "// note": "The nuke test aid: a red button at the lower right that drops a bomb of "
                   "unlimited damage on the enemy nearest to the crowd. Hidden unless the debug "
                   "tools switch it on. Written by tools/set_pieces/make_ad_places.py.",
        "root": window_root("NukeWindow", component, [safe_area([content])], sorting=40)})


if __name__ == "__main__":
    materials()
    teleport()
    truck()
    popup()
    ad_place()
    rush_window()
    aura()
    nuke_window()
