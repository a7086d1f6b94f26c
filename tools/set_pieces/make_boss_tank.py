#!/usr/bin/env python3
"""Writes the boss tank and its parts: Enemies/Bosses/BossTank (the boss), its hull, turret and
small-turret meshes, its animator, the wreck material, the falling shell (Weapons/BossTankShell)
and the landing marker (Effects/BossTargetMarker).

    tools/set_pieces/make_boss_tank.py

The boss is an enemy tank grown to twice the size, in the enemies' dark red and charcoal with
the bosses' glowing orange accents, a long elevated main gun and a small turret on top.
"""
import math

from content_helpers import (box, cylinder, mesh, nested, obj, r, shape, write)

GLOW = "Enemies/Bosses/Materials/BossGlow"
PARTS = "Materials/Parts"
RED, DARK_RED, CHARCOAL, BLACK = "#7E2222", "#5A1515", "#222225", "#141416"
SCALE = 2.1


def meshes():
    write("Enemies/Bosses/Meshes/BossTankHull.mesh", mesh(
        "Boss tank hull: a wide dark red body with sloped front armour, spaced skirts and heavy "
        "charcoal tracks; origin on the ground under its centre (unscaled: the boss scales it).",
        [box((1.5, 0.5, 2.1), (0, 0.6, -0.05), RED),
         box((1.5, 0.18, 0.6), (0, 0.6, 1.06), RED, rotation=(-30, 0, 0)),
         box((1.2, 0.08, 0.7), (0, 0.88, -0.7), DARK_RED),
         box((0.36, 0.55, 2.5), (-0.86, 0.32, 0), CHARCOAL),
         box((0.36, 0.55, 2.5), (0.86, 0.32, 0), CHARCOAL),
         box((0.44, 0.06, 2.55), (-0.86, 0.62, 0), DARK_RED),
         box((0.44, 0.06, 2.55), (0.86, 0.62, 0), DARK_RED),
         box((0.06, 0.3, 2.2), (-1.1, 0.42, 0), DARK_RED),
         box((0.06, 0.3, 2.2), (1.1, 0.42, 0), DARK_RED)]
        + [cylinder(0.2, 0.4, (side * 0.86, 0.24, z), BLACK, rotation=(0, 0, 90))
           for side in (-1, 1) for z in (-0.9, -0.3, 0.3, 0.9)]))
    write("Enemies/Bosses/Meshes/BossTankTurret.mesh", mesh(
        "Boss tank main turret: a broad angular dark red turret with a charcoal mantlet; origin at "
        "the turret ring (unscaled).",
        [box((1.1, 0.36, 1.3), (0, 0.18, -0.05), RED),
         box((0.9, 0.12, 1.0), (0, 0.42, -0.1), DARK_RED),
         box((0.5, 0.3, 0.3), (0, 0.2, 0.65), CHARCOAL),
         box((0.3, 0.16, 0.4), (0, 0.3, -0.75), DARK_RED)]))
    write("Enemies/Bosses/Meshes/BossTankCannon.mesh", mesh(
        "Boss tank main gun: a long charcoal barrel with a muzzle brake, along +z from the mantlet.",
        [cylinder(0.09, 1.9, (0, 0, 0.95), CHARCOAL, rotation=(90, 0, 0)),
         box((0.26, 0.2, 0.3), (0, 0, 1.9), BLACK)]))
    write("Enemies/Bosses/Meshes/BossTankSmallTurret.mesh", mesh(
        "Boss tank small turret: a charcoal cupola with twin short barrels along +z.",
        [cylinder(0.24, 0.22, (0, 0.11, 0), CHARCOAL, segments=12),
         box((0.3, 0.16, 0.34), (0, 0.26, 0.05), DARK_RED),
         cylinder(0.035, 0.55, (-0.07, 0.26, 0.45), BLACK, rotation=(90, 0, 0)),
         cylinder(0.035, 0.55, (0.07, 0.26, 0.45), BLACK, rotation=(90, 0, 0))]))


def materials():
    write("Enemies/Bosses/Materials/BossTankWreck.material", {
        "// note": "The boss tank's wreck: its vertex colours burnt to a sooty dark.",
        "kind": "Material", "shader": "Lit", "color": "#3A3430",
        "properties": {"_RimColor": "#FFFFFF00", "_RimPower": 3}})
    write("Effects/Materials/TargetMarker.material", {
        "// note": "A boss shell's landing marker: unlit warning red, seen on any ground.",
        "kind": "Material", "shader": "Unlit", "color": "#FF2A1A"})
    write("Effects/Materials/TargetMarkerDark.material", {
        "// note": "The dark band inside a landing marker, so it reads as a target.",
        "kind": "Material", "shader": "Unlit", "color": "#6A0E08"})


def controller():
    def kick(path, offset, peak=0.05):
        return {"path": path, "generate": "kick", "offset": offset, "peakTime": peak}
    write("Enemies/Bosses/BossTank.controller", {
        "parameters": [{"name": "IsInFight", "type": "bool"},
                       {"name": "Attack", "type": "trigger"},
                       {"name": "TurretAttack", "type": "trigger"},
                       {"name": "Death", "type": "trigger"}],
        "clips": [
            {"name": "Idle", "length": 1.6, "loop": True,
             "tracks": [{"path": "Hull", "generate": "bob", "height": 0.01, "cycles": 8,
                         "phase": 0}]},
            {"name": "Attack", "length": 0.6, "loop": False,
             "tracks": [kick("Hull/Turret/TurretTop/Mantlet/Barrel", [0, 0, -0.45]),
                        kick("Hull", [0, 0, -0.06], 0.08)]},
            {"name": "TurretAttack", "length": 0.4, "loop": False,
             "tracks": [kick("Hull/Turret/TurretTop/SmallTurret", [0, 0, -0.12])]},
            {"name": "Death", "length": 1.0, "loop": False,
             "tracks": [{"path": "Hull/Turret/TurretTop", "property": "position",
                         "interpolation": "smooth", "relative": True,
                         "keys": [{"time": 0, "value": [0, 0, 0]},
                                  {"time": 0.2, "value": [0.1, 0.7, -0.1]},
                                  {"time": 0.6, "value": [0.15, 0.1, -0.2]},
                                  {"time": 1, "value": [0.15, 0.06, -0.2]}]},
                        {"path": "Hull/Turret/TurretTop", "property": "rotation",
                         "interpolation": "smooth", "relative": True,
                         "keys": [{"time": 0, "value": [0, 0, 0]},
                                  {"time": 0.6, "value": [-8, 0, 12]},
                                  {"time": 1, "value": [-6, 0, 10]}]}]}],
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Attack", "duration": 0.03, "conditions": [{"parameter": "Attack"}]},
                {"to": "TurretAttack", "duration": 0.03,
                 "conditions": [{"parameter": "TurretAttack"}]}]},
            {"name": "Attack", "clip": "Attack",
             "transitions": [{"to": "Idle", "duration": 0.1, "exitTime": 1}]},
            {"name": "TurretAttack", "clip": "TurretAttack",
             "transitions": [{"to": "Idle", "duration": 0.1, "exitTime": 1}]},
            {"name": "Death", "clip": "Death", "transitions": []}],
        "anyState": [{"to": "Death", "duration": 0.05, "conditions": [{"parameter": "Death"}]}],
        "defaultState": "Idle"})


def shell():
    write("Weapons/BossTankShell", {
        "// note": "The boss tank's shell on the EnemyBullet layer: a glowing slug that falls onto "
                   "its landing marker and bursts in a 2.4 m blast that hurts the crowd and breaks "
                   "obstacles. The one leaving the muzzle is the same shell without damage.",
        "root": {"name": "BossTankShell", "layer": "EnemyBullet", "components": [
            {"type": "Rigidbody", "mass": 0.1, "useGravity": True, "isKinematic": True,
             "collisionDetectionMode": "Continuous"},
            {"type": "SphereCollider", "radius": 0.22},
            {"type": "Bullet", "rigidbody": ".", "force": 0, "shouldExplode": True,
             "explosionRadius": 2.4, "explosionForce": 600, "explosionLayerMask": {"value": 4224},
             "explodeDelay": 0, "bulletDestroyDelay": 0, "explodeEffect": "Effects/Explosion",
             "damageCurve": [[0, 1], [1, 0.4]], "shouldShakeCamera": True, "shakeTime": 0.2,
             "shakeAmplitude": 0.8}],
            "children": [shape("Slug", "Primitives/Capsule", GLOW, scale=(0.3, 0.5, 0.3),
                               rotation=(90, 0, 0), shadows=False)]}})


def marker():
    write("Effects/BossTargetMarker", {
        "// note": "Where a boss shell will land: a red ring with a dot on the ground, put down by "
                   "the boss tank and removed after its shell has fallen.",
        "root": {"name": "BossTargetMarker", "components": [], "children": [
            shape("Ring", "Primitives/Cylinder", "Effects/Materials/TargetMarker",
                  position=(0, 0.03, 0), scale=(2.6, 0.01, 2.6), shadows=False),
            shape("Inner", "Primitives/Cylinder", "Effects/Materials/TargetMarkerDark",
                  position=(0, 0.035, 0), scale=(1.9, 0.01, 1.9), shadows=False),
            shape("Dot", "Primitives/Cylinder", "Effects/Materials/TargetMarker",
                  position=(0, 0.04, 0), scale=(0.6, 0.01, 0.6), shadows=False)]}})


def boss():
    small_turret = shape(
        "SmallTurret", "Enemies/Bosses/Meshes/BossTankSmallTurret", PARTS, position=(0.25, 0.48, -0.3),
        id="smallTurret", children=[
            obj("FanMuzzle", [{"type": "BulletController", "bulletTemplate": "Weapons/EnemyTankShell",
                               "scatterAngle": 36, "bulletsCount": 3}], position=(0, 0.26, 0.75),
                id="fanMuzzle"),
            obj("BombStart", position=(0, 0.35, 0.3), rotation=(-60, 0, 0), id="bombStart"),
            nested("Effects/MuzzleFlash", "WindUp", position=(0, 0.26, 0.72), id="windUp")])
    mantlet = obj("Mantlet", position=(0, 0.22, 0.7), rotation=(-18, 0, 0), children=[
        shape("Barrel", "Enemies/Bosses/Meshes/BossTankCannon", PARTS, id="barrel", children=[
            obj("Muzzle", position=(0, 0, 2.05), id="muzzle"),
            nested("Effects/MuzzleFlashBig", "Flash", position=(0, 0, 2.0), scale=(1.6, 1.6, 1.6),
                   id="flash")])])
    turret_top = shape("TurretTop", "Enemies/Bosses/Meshes/BossTankTurret", PARTS, id="turretTop",
                       children=[mantlet, small_turret,
                                 shape("GlowL", "Primitives/Box", GLOW, (-0.56, 0.22, 0),
                                       (0.03, 0.08, 0.9), shadows=False),
                                 shape("GlowR", "Primitives/Box", GLOW, (0.56, 0.22, 0),
                                       (0.03, 0.08, 0.9), shadows=False)])
    hull = shape("Hull", "Enemies/Bosses/Meshes/BossTankHull", PARTS, scale=(SCALE,) * 3,
                 id="hull", children=[
                     obj("Turret", position=(0, 0.9, -0.1), id="turret", children=[turret_top]),
                     shape("Headlights", "Primitives/Box", GLOW, (0, 0.72, 1.3), (1.0, 0.06, 0.04),
                           shadows=False),
                     shape("SkirtGlowL", "Primitives/Box", GLOW, (-1.14, 0.5, 0), (0.02, 0.05, 2.0),
                           shadows=False),
                     shape("SkirtGlowR", "Primitives/Box", GLOW, (1.14, 0.5, 0), (0.02, 0.05, 2.0),
                           shadows=False)])
    glow_parts = ["#hull", "#turretTop", "#barrel", "#smallTurret"]
    model = obj("Model", [
        {"type": "Animator", "controller": "Enemies/Bosses/BossTank"},
        {"type": "CharacterDataBehaviour", "animator": "#model"},
        {"type": "GlowComponent",
         "takeDamageGlowMaterialsInfo": [{"renderer": p, "material": 0} for p in glow_parts],
         "takeDamageDefaultGlowInfo": {
             "takeDamageGlowAnimationInfo": {"duration": 0.07, "curve": [[0, 0], [1, 1]]},
             "targetRimValue": 0.7, "targetColor": "#FFFFFFFF", "recycleCount": 1},
         "takeDamageGlowDelay": 0.12}], [hull], id="model")
    weights = [("VerticalAtack", 3), ("HorizontalAtack", 3), ("RectangleAtack", 2),
               ("SpecialAtack", 2)]
    tank = {
        "type": "BossTank", "characterDataBehaviour": "#model", "collider": ".",
        "healthSettings": {"healthPoints": 3000, "healDelay": 5, "healingTime": 10,
                           "respawnTime": 0, "canRespawn": False},
        "deathEffectTemplate": "Effects/TankDeath",
        "deathEffectTransformData": {"position": [0, 1.8, 0], "isLocal": True,
                                     "scale": [2, 2, 2]},
        "healEffectTemplate": "Effects/Heal",
        "healEffectTransformData": {"position": [0, 0.05, 0], "isLocal": True,
                                    "scale": [3.5, 3.5, 3.5]},
        "glowComponent": "#model", "canShowDamageNotifications": True,
        "damageNotificationTransform": "#notify",
        "firstAtackDelay": 1.5, "atacksDelay": 2.4, "fireYRotation": -0.3,
        "turret": "#turret", "shootEffect": "#flash", "targetEffect": "Effects/BossTargetMarker",
        "bullet": "Weapons/BossTankShell", "bulletPosition": "#muzzle",
        "meshRenderer": {"path": "#hull", "component": "MeshRenderer"},
        "materialsToSwap": [{"index": 0, "material": "Enemies/Bosses/Materials/BossTankWreck"}],
        "materialSwapDelay": 0.6,
        "bulletDamage": 70, "rotationSpeed": 4, "bulletForce": 18, "fireDelay": 0.35,
        "bulletDestroyDelay": 0.45, "bulletSpawnDelay": 1.2, "bulletSpawnHeight": 14,
        # A ring around the tank: whichever side the crowd comes from, it is pounded.
        "meleeAtackPoints": [[r(4.8 * math.sin(math.radians(a))), 0.1,
                              r(4.8 * math.cos(math.radians(a)))] for a in range(0, 360, 60)],
        "meleeAtackRange": 7,
        "verticalAtacksCount": 6, "horizontalAtacksCount": 5, "atacksOffset": 2.6,
        "rectangleAtacksCount": 6,
        "randomAtackBorders": {"minValue": [-9, 0, -14], "maxValue": [9, 0, -4]},
        "attackWeights": [{"bossAtackType": t, "weight": w} for t, w in weights],
        "canUseForwardAtack": True, "canUseBombAttack": False,
        "specialTurret": "#smallTurret", "specialAtackDelay": 1, "specialAtackEffect": "#windUp",
        "bombTemplate": "Weapons/BossTankShell", "bombStartPosition": "#bombStart",
        "specialDamage": 90, "bulletController": "#fanMuzzle", "bulletRange": 22}
    write("Enemies/Bosses/BossTank", {
        "// note": "The boss tank: an enemy tank twice the size in dark red and charcoal with "
                   "glowing orange accents, a long elevated main gun and a small turret on top. It "
                   "stands where it is placed; while its BossZone holds the leader point it shells "
                   "the crowd's ground in weighted patterns (a red marker shows where each shell "
                   "lands, 1.2 s before it falls), pounds the ground around itself when the crowd "
                   "comes within 7 m and fires a fan from the small turret. Its wreck stays. "
                   "Written by tools/set_pieces/make_boss_tank.py.",
        "root": {"name": "BossTank", "layer": "Enemy", "components": [
            {"type": "BoxCollider", "size": [3.8, 2.6, 5.2], "center": [0, 1.3, 0]}, tank],
            "children": [
                model,
                obj("Notify", position=(0, 4.2, 0), id="notify"),
                obj("Zone", [{"type": "SphereCollider", "isTrigger": True, "radius": 2.6,
                              "center": [0, 1.6, 0]},
                             {"type": "UnitZone", "baseUnit": ".", "unitType": "Enemy"}],
                    layer="Trigger")]}})


if __name__ == "__main__":
    meshes()
    materials()
    controller()
    shell()
    marker()
    boss()
