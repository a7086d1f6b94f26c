#!/usr/bin/env python3
"""Writes the scenery props of the levels: trees, bushes, rocks, fences, sandbag walls, tents
and towers, as part meshes (vertex colours, so a whole level of one prop draws instanced) and
templates that place them. Run from anywhere; it rewrites content/resources/Props/Scenery/.

Props are low-poly and flat-coloured, sized in metres with the origin on the ground. Walls and
fences carry an Obstacle box so they block sight and shots like cover should; trees and rocks
beside the road are scenery only (no collider) to keep physics cheap.
"""
import json
import math
import os
import random

import compact_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "resources", "Props", "Scenery")

TRUNK = "#7A5533"
TRUNK_DARK = "#5E3F24"
PINE = ["#2F7D4A", "#3A9457", "#47A863"]
LEAF = ["#5DAE3E", "#72C04A", "#4E9A35"]
ROCK = ["#9C9488", "#8A8276", "#B0A89B"]
SAND_BAG = ["#C9AE7C", "#BBA06E", "#D6BC8B"]
FENCE = "#A07A4E"
FENCE_DARK = "#7E5D38"
CACTUS = "#5E9E4A"
CANVAS = "#8C8F5A"
CANVAS_DARK = "#6F7246"
METAL = "#6C737A"


def box(size, position, color, rotation=None):
    part = {"primitive": "Box", "size": size, "position": position, "color": color}
    if rotation:
        part["rotation"] = rotation
    return part


def shape(primitive, position, color, rotation=None, scale=None, **params):
    part = {"primitive": primitive, "position": position, "color": color}
    part.update(params)
    if rotation:
        part["rotation"] = rotation
    if scale:
        part["scale"] = scale
    return part


def r(v):
    return round(v, 3)


def pine_tree():
    parts = [shape("Cylinder", [0, 0.6, 0], TRUNK, radius=0.18, height=1.2, segments=8)]
    for i, (radius, height, y) in enumerate([(1.3, 1.8, 1.7), (1.0, 1.5, 2.6), (0.7, 1.2, 3.4)]):
        parts.append(shape("Cone", [0, y, 0], PINE[i], radius=radius, height=height, segments=8))
    return parts


def round_tree():
    return [
        shape("Cylinder", [0, 0.8, 0], TRUNK, radius=0.2, height=1.6, segments=8),
        shape("Sphere", [0, 2.2, 0], LEAF[0], radius=1.1, segments=10, rings=6),
        shape("Sphere", [0.55, 2.0, 0.3], LEAF[1], radius=0.75, segments=10, rings=6),
        shape("Sphere", [-0.5, 2.5, -0.2], LEAF[2], radius=0.7, segments=10, rings=6),
    ]


def bush():
    return [
        shape("Sphere", [0, 0.35, 0], LEAF[2], radius=0.55, segments=8, rings=5),
        shape("Sphere", [0.45, 0.3, 0.15], LEAF[0], radius=0.4, segments=8, rings=5),
        shape("Sphere", [-0.4, 0.28, -0.1], LEAF[1], radius=0.38, segments=8, rings=5),
    ]


def cactus():
    return [
        shape("Capsule", [0, 1.1, 0], CACTUS, radius=0.28, height=2.2, segments=8, capRings=3),
        shape("Capsule", [0.45, 1.2, 0], CACTUS, radius=0.16, height=0.9, segments=8, capRings=3),
        box([0.5, 0.22, 0.22], [0.25, 0.85, 0], CACTUS),
        shape("Capsule", [-0.42, 1.45, 0], CACTUS, radius=0.15, height=0.8, segments=8, capRings=3),
        box([0.45, 0.2, 0.2], [-0.22, 1.15, 0], CACTUS),
    ]


def rock(size, seed):
    rnd = random.Random(seed)
    parts = []
    for i in range(3):
        s = size * (1.0 - 0.25 * i)
        parts.append(shape(
            "Sphere", [r(rnd.uniform(-0.3, 0.3) * size), r(0.25 * s), r(rnd.uniform(-0.3, 0.3) * size)],
            ROCK[i % 3], rotation=[0, r(rnd.uniform(0, 180)), 0],
            scale=[r(1.2 * s), r(0.7 * s), r(1.0 * s)], radius=0.5, segments=7, rings=4))
    return parts


def fence():
    parts = []
    for x in (-1.9, 0.0, 1.9):
        parts.append(box([0.16, 1.1, 0.16], [x, 0.55, 0], FENCE_DARK))
    for y in (0.4, 0.85):
        parts.append(box([4.0, 0.14, 0.08], [0, y, 0.06], FENCE))
    return parts


def sandbag_wall():
    parts = []
    rows = [(-1.5, 0.0, 5), (-1.2, 0.28, 4), (-0.9, 0.56, 3)]
    for row, (start, y, count) in enumerate(rows):
        for i in range(count):
            parts.append(shape("Capsule", [r(start + i * 0.75 + (0.0 if row != 1 else 0.05)), r(y + 0.15), 0],
                               SAND_BAG[(i + row) % 3], rotation=[0, 0, 90],
                               scale=[1, 1, 1.5], radius=0.17, height=0.8, segments=8, capRings=2))
    return parts


def tent():
    return [
        box([2.6, 0.05, 2.2], [0, 0.025, 0], CANVAS_DARK),
        box([1.6, 0.1, 2.2], [-0.55, 0.75, 0], CANVAS, rotation=[0, 0, 55]),
        box([1.6, 0.1, 2.2], [0.55, 0.75, 0], CANVAS_DARK, rotation=[0, 0, -55]),
        box([0.08, 1.5, 0.08], [0, 0.75, 1.1], TRUNK_DARK),
        box([0.08, 1.5, 0.08], [0, 0.75, -1.1], TRUNK_DARK),
    ]


def watch_tower():
    parts = []
    for x in (-0.9, 0.9):
        for z in (-0.9, 0.9):
            parts.append(box([0.18, 4.0, 0.18], [x, 2.0, z], TRUNK_DARK))
    parts.append(box([2.4, 0.2, 2.4], [0, 4.0, 0], FENCE))
    for x, z, sx, sz in [(0, 1.15, 2.4, 0.1), (0, -1.15, 2.4, 0.1), (1.15, 0, 0.1, 2.4), (-1.15, 0, 0.1, 2.4)]:
        parts.append(box([sx, 0.7, sz], [x, 4.45, z], FENCE_DARK))
    parts.append(shape("Cone", [0, 5.6, 0], CANVAS_DARK, radius=1.8, height=1.0, segments=4,
                       rotation=[0, 45, 0]))
    for x in (-0.9, 0.9):
        for z in (-0.9, 0.9):
            parts.append(box([0.12, 0.9, 0.12], [x, 4.85, z], TRUNK_DARK))
    parts.append(box([2.2, 0.12, 0.12], [0, 1.5, 0.9], FENCE, rotation=[0, 0, 30]))
    return parts


def tyre_stack():
    parts = []
    for i, y in enumerate((0.15, 0.45, 0.75)):
        parts.append(shape("Cylinder", [0, y, 0], "#2B2B2E" if i % 2 == 0 else "#3A3A3E",
                           radius=0.5, height=0.3, segments=12))
    return parts


SNOW = ["#F4F7FA", "#E6EDF3", "#D5E0EA"]
WALL = ["#E8D9BE", "#D9C3A0", "#C9B08A", "#E3CFC0"]
ROOF = ["#B5533C", "#8E4A3A", "#6A6F78"]
WINDOW = "#3D4B5C"
PALM = ["#3F9C4A", "#58B45A"]
PALM_TRUNK = "#9C7A4E"
CANYON = ["#A0583A", "#8C4A30", "#B86A45"]


def snow_pine():
    """The valley's pine under snow: white caps on each tier."""
    parts = [shape("Cylinder", [0, 0.6, 0], TRUNK_DARK, radius=0.18, height=1.2, segments=8)]
    for i, (radius, height, y) in enumerate([(1.3, 1.8, 1.7), (1.0, 1.5, 2.6), (0.7, 1.2, 3.4)]):
        parts.append(shape("Cone", [0, y, 0], PINE[0], radius=radius, height=height, segments=8))
        parts.append(shape("Cone", [0, r(y + height * 0.28), 0], SNOW[i], radius=r(radius * 0.62),
                           height=r(height * 0.45), segments=8))
    return parts


def snow_rock():
    parts = rock(1.8, 11)
    parts.append(shape("Sphere", [0, 0.62, 0], SNOW[0], scale=[1.9, 0.35, 1.5], radius=0.5,
                       segments=7, rings=4))
    return parts


def house(seed, storeys):
    """A town house: plastered walls, a pitched roof, dark windows toward every side."""
    rnd = random.Random(seed)
    w, d, h = 4.2, 3.6, 2.6 * storeys
    wall = WALL[seed % len(WALL)]
    roof = ROOF[seed % len(ROOF)]
    parts = [box([w, h, d], [0, r(h / 2), 0], wall),
             box([w + 0.3, 0.14, r(d / 2 + 0.5)], [0, r(h + 0.55), r(d / 4 + 0.1)], roof,
                 rotation=[-33, 0, 0]),
             box([w + 0.3, 0.14, r(d / 2 + 0.5)], [0, r(h + 0.55), r(-d / 4 - 0.1)], roof,
                 rotation=[33, 0, 0]),
             box([0.9, 1.7, 0.08], [r(rnd.uniform(-1.2, 1.2)), 0.85, r(d / 2 + 0.03)], TRUNK_DARK)]
    for k in range(storeys):
        y = r(1.6 + 2.6 * k)
        for x in (-1.4, 1.4):
            parts.append(box([0.8, 0.8, 0.08], [x, y, r(-d / 2 - 0.03)], WINDOW))
            if k > 0 or x > 0:
                parts.append(box([0.8, 0.8, 0.08], [x, y, r(d / 2 + 0.03)], WINDOW))
        for z in (-0.9, 0.9):
            parts.append(box([0.08, 0.8, 0.8], [r(w / 2 + 0.03), y, z], WINDOW))
            parts.append(box([0.08, 0.8, 0.8], [r(-w / 2 - 0.03), y, z], WINDOW))
    return parts


def lamp_post():
    return [shape("Cylinder", [0, 1.6, 0], METAL, radius=0.08, height=3.2, segments=8),
            box([0.9, 0.08, 0.08], [0.4, 3.15, 0], METAL),
            box([0.36, 0.16, 0.26], [0.8, 3.06, 0], "#FFE9A8")]


def palm_tree():
    parts = []
    for i in range(5):
        parts.append(shape("Cylinder", [r(0.07 * i), r(0.45 + 0.85 * i), 0], PALM_TRUNK,
                           radius=r(0.22 - 0.02 * i), height=0.9, segments=8,
                           rotation=[0, 0, -4]))
    top = [0.32, 4.6, 0]
    for k in range(6):
        yaw = k * 60
        a = math.radians(yaw)
        parts.append(box([0.5, 0.06, 2.2], [r(top[0] + math.sin(a) * 0.9), 4.45,
                                            r(math.cos(a) * 0.9)], PALM[k % 2],
                         rotation=[22, yaw, 0]))
    parts.append(shape("Sphere", top, "#6E5332", radius=0.3, segments=8, rings=5))
    return parts


def reeds():
    rnd = random.Random(5)
    return [box([0.08, r(rnd.uniform(0.8, 1.4)), 0.08],
                [r(rnd.uniform(-0.5, 0.5)), 0.5, r(rnd.uniform(-0.5, 0.5))],
                PALM[i % 2], rotation=[r(rnd.uniform(-12, 12)), 0, r(rnd.uniform(-12, 12))])
            for i in range(9)]


def canyon_spire(seed):
    """A tall red rock column of the canyon, stacked slabs narrowing upward."""
    rnd = random.Random(seed)
    parts, y = [], 0.0
    for i in range(4):
        w = 3.2 - 0.55 * i
        h = rnd.uniform(1.6, 2.6)
        parts.append(box([r(w), r(h), r(w * 0.9)], [r(rnd.uniform(-0.2, 0.2)), r(y + h / 2), 0],
                         CANYON[i % 3], rotation=[0, r(rnd.uniform(0, 40)), 0]))
        y += h
    return parts


PROPS = {
    # name: (parts, note, obstacle box (size, centre) or None)
    "PineTree": (pine_tree(), "A three-tier pine, 4 m.", None),
    "RoundTree": (round_tree(), "A round leafy tree, 3.3 m.", None),
    "Bush": (bush(), "A low bush for the verges.", None),
    "Cactus": (cactus(), "A desert cactus, 2.3 m.", None),
    "Rock": (rock(1.0, 3), "A small rock, about 1 m.", None),
    "RockLarge": (rock(2.4, 7), "A boulder, about 2.5 m.", None),
    "Fence": (fence(), "A 4 m wooden fence segment.", ([4.0, 1.1, 0.2], [0, 0.55, 0])),
    "SandbagWall": (sandbag_wall(), "A 3.6 m sandbag wall: cover that blocks sight and shots.",
                    ([3.6, 0.9, 0.5], [0, 0.45, 0])),
    "Tent": (tent(), "An army tent for camps.", None),
    "WatchTower": (watch_tower(), "A 6 m wooden watch tower.", ([2.0, 4.0, 2.0], [0, 2.0, 0])),
    "TyreStack": (tyre_stack(), "A stack of old tyres.", ([1.0, 0.9, 1.0], [0, 0.45, 0])),
    "SnowPine": (snow_pine(), "A pine under snow, 4 m.", None),
    "SnowRock": (snow_rock(), "A boulder with a cap of snow.", None),
    "House": (house(1, 1), "A one-storey town house.", None),
    "HouseTall": (house(2, 2), "A two-storey town house.", None),
    "LampPost": (lamp_post(), "A street lamp, 3.2 m.", None),
    "PalmTree": (palm_tree(), "An oasis palm, 5 m.", None),
    "Reeds": (reeds(), "A clump of reeds by the water.", None),
    "CanyonSpire": (canyon_spire(4), "A red rock column of the canyon, about 8 m.", None),
}


def main():
    os.makedirs(os.path.join(OUT, "Meshes"), exist_ok=True)
    for name, (parts, note, obstacle) in PROPS.items():
        mesh = {"// note": note + " Origin on the ground.", "kind": "Mesh", "mergeSubMeshes": True,
                "parts": parts}
        with open(os.path.join(OUT, "Meshes", name + ".mesh.json"), "w") as f:
            compact_json.dump(mesh, f)
        root = {"name": name, "components": [], "children": []}
        visual = {"name": "Model", "components": [
            {"type": "MeshFilter", "mesh": "Props/Scenery/Meshes/" + name},
            {"type": "MeshRenderer", "materials": ["Materials/Parts"]},
        ]}
        if obstacle:
            root["layer"] = "Obstacle"
            root["components"].append({"type": "BoxCollider", "size": obstacle[0], "center": obstacle[1]})
        root["children"].append(visual)
        if not root["components"]:
            del root["components"]
        template = {"// note": note + " Written by tools/levels/make_props.py.", "root": root}
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            compact_json.dump(template, f)
    print("wrote", len(PROPS), "props to", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
