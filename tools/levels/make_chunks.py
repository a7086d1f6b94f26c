#!/usr/bin/env python3
"""Writes the chunks of generated levels and the level they are laid into:
content/resources/Chunks/<Name>.json, their baked roads Chunks/Meshes/<Name>Road.mesh.json,
the chunk level Chunks/ChunkLevel.json and the generator's pools in Generator.json.

    tools/levels/make_chunks.py

A chunk is a stretch of road built with the same beats and the same builder as the hand-built
levels (level_designs.py / make_levels.py), laid along +z from z = 0 to its length, starting and
ending on the centre line so that any chunk joins any other. The start chunk brings the start
helicopter and the level's first checkpoint, the end chunk the boss, its chests, the killed-boss
flag and the finish helicopter; game and bonus chunks carry the play in between. Each chunk has
its own stretch of the autopilot route; the pilot joins them in road order.

Bonus chunks are rich: several buildings, a gate paid from them, a few enemies and their drops;
a bonus level is the start chunk, one bonus chunk and the end chunk.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
from level_designs import INFANTRY_UPGRADES  # noqa: E402
from level_path import LevelPath  # noqa: E402
from level_scenery import THEMES, road_mesh, scatter_props  # noqa: E402
from make_levels import (FINISH_HELI, FINISH_WAIT, START_HELI, Builder, check_economy,  # noqa: E402
                         exists, path_waypoints, placed, plain, r, rotate, rotate3)

ROOT = make_levels.ROOT
RES = make_levels.RES
OUT = os.path.join(RES, "Chunks")

# The bonus look: pale sand, an oasis's palms-to-be (round trees), tyres and crates of a
# supply route. Kept here so the hand-built levels' themes stay as they are.
BONUS_THEME = dict(ground="Levels/Materials/SandPale", patch="#E2C98F", verge="#B7C27A",
                   props=[("RoundTree", 3), ("Bush", 3), ("Rock", 2), ("TyreStack", 2),
                          ("Cactus", 1)], density=1.0)
THEMES.setdefault("bonus", BONUS_THEME)

# Ground beyond the road on each side; chunks meet edge to edge along the road.
GROUND_HALF_WIDTH = 70.0

CHUNKS = [
    dict(name="StartChunk", role="start", theme="bonus", seed=101, length=44,
         road=[(0, 0), (0, 44)],
         beats=[
             dict(kind="checkpoint", s=8),
             dict(kind="building", s=28, currency="Money", side=1),
         ]),
    dict(name="EndChunk", role="end", theme="bonus", seed=103, length=96,
         road=[(0, 0), (0, 96)],
         beats=[
             dict(kind="checkpoint", s=6),
             dict(kind="boss", s=56, zone=(32, 88), chests=[(66, -4), (66, 4)]),
         ],
         finish=88),
    # --- Bonus chunks: loot runs ---
    dict(name="BonusMoneyRun", role="bonus", theme="bonus", seed=111, length=150,
         road=[(0, 0), (0, 40), (-10, 80), (-10, 110), (0, 140), (0, 150)],
         beats=[
             dict(kind="checkpoint", s=4),
             dict(kind="building", s=20, currency="Money", side=1),
             dict(kind="building", s=32, currency="Money", side=-1),
             dict(kind="enemies", s=54, units=[("Bandit", 54, -2.5), ("Bandit", 55, 2.5)]),
             dict(kind="breakables", s=66, items=[("Crate", 66, -3), ("Barrel", 67, 3)]),
             dict(kind="building", s=84, currency="Money", side=1, drop=(10, 5)),
             dict(kind="gate", s=100, price={"Money": 60}),
             dict(kind="checkpoint", s=110),
             dict(kind="upgrade", s=124, side=-1),
             dict(kind="building", s=140, currency="Money", side=1),
         ]),
    dict(name="BonusFuelDepot", role="bonus", theme="bonus", seed=113, length=150,
         road=[(0, 0), (0, 50), (12, 90), (12, 120), (0, 145), (0, 150)],
         beats=[
             dict(kind="checkpoint", s=4),
             dict(kind="building", s=20, currency="Oil", side=-1),
             dict(kind="building", s=32, currency="Steel", side=1),
             dict(kind="enemies", s=54, units=[("Kamikaze", 54, -2), ("Kamikaze", 55, 2),
                                               ("Bandit", 60, 0)],
                  patrol=[(0, -1.5), (0, 1.5)]),
             dict(kind="building", s=76, currency="Money", side=-1),
             dict(kind="building", s=88, currency="Oil", side=1),
             dict(kind="gate", s=104, price={"Oil": 20, "Steel": 15}),
             dict(kind="checkpoint", s=114),
             dict(kind="building", s=128, currency="Steel", side=-1),
             dict(kind="breakables", s=140, items=[("Barrel", 140, -3), ("Barrel", 140, 3)]),
         ]),
    dict(name="BonusConvoy", role="bonus", theme="bonus", seed=117, length=140,
         road=[(0, 0), (0, 30), (-12, 70), (-12, 100), (0, 130), (0, 140)],
         beats=[
             dict(kind="checkpoint", s=4),
             dict(kind="building", s=18, currency="Money", side=-1),
             dict(kind="building", s=30, currency="Steel", side=1),
             dict(kind="building", s=42, currency="Oil", side=-1),
             dict(kind="enemies", s=64, units=[("Bandit", 64, -3), ("Bandit", 64, 3),
                                               ("EnemyTank", 70, 0, {"hp": 200})],
                  cover=True),
             dict(kind="gate", s=92, price={"Money": 30, "Oil": 15, "Steel": 15}),
             dict(kind="checkpoint", s=102),
             dict(kind="building", s=116, currency="Money", side=1, drop=(10, 5)),
             dict(kind="building", s=128, currency="Steel", side=-1),
         ]),
    # --- Game chunks: ordinary play, for fully generated levels ---
    dict(name="GameCrossing", role="game", theme="bonus", seed=121, length=110,
         road=[(0, 0), (0, 110)],
         beats=[
             dict(kind="checkpoint", s=4),
             dict(kind="building", s=20, currency="Money", side=1),
             dict(kind="enemies", s=44, units=[("Bandit", 44, -3), ("Bandit", 45, 0),
                                               ("Bandit", 44, 3)],
                  patrol=[(0, -2), (0, 2)]),
             dict(kind="gate", s=70, price={"Money": 30}),
             dict(kind="checkpoint", s=80),
             dict(kind="enemies", s=98, units=[("Kamikaze", 98, -2), ("Kamikaze", 99, 2)]),
         ]),
    dict(name="GameRidge", role="game", theme="bonus", seed=123, length=120,
         road=[(0, 0), (0, 30), (14, 70), (14, 90), (0, 115), (0, 120)],
         beats=[
             dict(kind="checkpoint", s=4),
             dict(kind="building", s=20, currency="Oil", side=-1),
             dict(kind="building", s=32, currency="Money", side=1),
             dict(kind="enemies", s=56, units=[("Bandit", 56, -2), ("Bandit", 57, 2)],
                  ambush=True),
             dict(kind="gate", s=82, price={"Money": 25, "Oil": 15}),
             dict(kind="checkpoint", s=92),
             dict(kind="breakables", s=106, items=[("Crate", 106, -3), ("Crate", 106, 3)]),
         ]),
    dict(name="GameOutpost", role="game", theme="bonus", seed=127, length=110,
         road=[(0, 0), (0, 110)],
         beats=[
             dict(kind="checkpoint", s=4),
             dict(kind="building", s=18, currency="Steel", side=1),
             dict(kind="building", s=30, currency="Money", side=-1),
             dict(kind="enemies", s=52, units=[("Bandit", 52, 0),
                                               ("EnemyTank", 60, -2, {"hp": 220})],
                  cover=True),
             dict(kind="gate", s=80, price={"Money": 30, "Steel": 15}),
             dict(kind="checkpoint", s=90),
         ]),
]

# How the generator uses them (Generator.json). A bonus chunk stays out of the next bonus
# levels while its entry lasts: with a bonus level every three levels, seven levels keep the
# last two bonus chunks out, so three bonus levels in a row differ.
GENERATOR = dict(
    isBonusLevelAvailable=True,
    levelsCountForNotRepeatChunks=7,
    chunksCountInfo=dict(minChunksCount=2, maxChunksCount=3, isRandomChunksCount=False,
                         countCurve=[[0, 0], [1, 1]], maxLevelNumber=20),
)


class ChunkBuilder(Builder):
    """The level builder, for a stretch of road that is one piece of a generated level."""

    closes_bends = False

    def __init__(self, design):
        d = dict(design)
        d.setdefault("type", "Default")
        d.setdefault("width", 8)
        d.setdefault("upgrades", INFANTRY_UPGRADES)
        d.setdefault("finish", d["length"])
        super().__init__(d)
        self.role = d["role"]
        if self.path.points[0] != (0.0, 0.0) or self.path.points[-1] != (0.0, float(d["length"])):
            raise ValueError(f"{self.name}: a chunk's road runs from (0, 0) to (0, length)")
        self.start_heli = None
        self.finish_heli = None

    def next_name(self, base):
        # Checkpoints name the analytics chunk a player is in: say which chunk it is.
        name = super().next_name(base)
        return self.name + name if base == "CheckPoint" else name

    def helicopters(self):
        objs = []
        if self.role == "start" and exists(START_HELI):
            start_s = 4.0
            yaw = self.heading(start_s)
            land = self.pos(start_s)
            self.clear(land, 10.0)
            path = path_waypoints(START_HELI, "landPath", [[0, -16, 24]])
            away = path_waypoints(START_HELI, "flyAwayPath", [[0, 30, 44]])
            last = path[-1]
            off = rotate((last[0], last[2]), yaw)
            wait = (land[0] - off[0], -last[1], land[2] - off[1])
            objs.append(placed(START_HELI, "StartHelicopter", wait, yaw, {
                "#landPath": {"waypoints": [rotate3(p, yaw) for p in path]},
                "#flyAwayPath": {"waypoints": [rotate3(p, yaw) for p in away]}}))
        if self.role == "end" and exists(FINISH_HELI):
            fs = self.d["finish"]
            yaw = self.heading(fs)
            land = self.pos(fs)
            self.clear(land, 11.0)
            steps = [(0, -14, 18), (0, -34, 36), (0, -40, 40)]
            wait_off = rotate((FINISH_WAIT[0], FINISH_WAIT[2]), yaw)
            wait = (land[0] + wait_off[0], FINISH_WAIT[1], land[2] + wait_off[1])
            away = path_waypoints(FINISH_HELI, "flyAwayPath", [[0, 30, 44]])
            objs.append(placed(FINISH_HELI, "FinishHelicopter", wait, yaw, {
                "#landPath": {"waypoints": [rotate3(p, yaw) for p in steps]},
                "#flyAwayPath": {"waypoints": [rotate3(p, yaw) for p in away]}}))
            front = rotate((0, -5), yaw)
            self.waypoint(fs, (land[0] + front[0], 0, land[2] + front[1]), radius=1.5,
                          timeout=60)
        return objs

    def scenery(self):
        d = self.d
        theme = THEMES[d["theme"]]
        length = d["length"]
        # Exactly the chunk's stretch of road long, so neighbours meet without overlapping.
        ground = plain("Ground", (0, -0.075, length / 2), scale=(2 * GROUND_HALF_WIDTH, 0.1, length),
                       layer="Ground",
                       components=[{"type": "MeshFilter", "mesh": "Primitives/Box"},
                                   {"type": "MeshRenderer", "materials": [theme["ground"]],
                                    "castShadows": False},
                                   {"type": "BoxCollider"}])
        road = plain("Road", components=[{"type": "MeshFilter",
                                          "mesh": f"Chunks/Meshes/{self.name}Road"},
                                         {"type": "MeshRenderer", "materials": ["Materials/Parts"],
                                          "castShadows": False}])
        props = []
        for template, x, z, yaw in scatter_props(self.path, self.width, d["theme"], d["seed"],
                                                 self.keep_clear):
            # Only this chunk's own ground: what lies beyond belongs to the neighbours.
            if not 1.0 <= z <= length - 1.0 or abs(x) > GROUND_HALF_WIDTH - 2:
                continue
            path = f"Props/Scenery/{template}"
            if not exists(path):
                continue
            props.append(placed(path, self.next_name(template), (x, 0, z), yaw))
        # The props never move: StaticBatchRoot bakes them into a few draws on the first frame.
        children = [ground, road,
                    {"name": "Props", "components": [{"type": "StaticBatchRoot"}],
                     "children": props},
                    {"name": "Breakables", "children": self.breakables},
                    {"name": "Bounds", "children": self.bounds()}]
        mesh = [p for p in road_mesh(self.path, self.width, d["theme"], d["seed"])
                if 0 <= p["position"][2] <= length]
        return {"name": "Scenery", "children": children}, mesh

    def end_walls(self):
        # Chunks join each other: only the first is closed behind and only the last beyond.
        ends = []
        if self.role == "start":
            ends.append(("Behind", 0, -1))
        if self.role == "end":
            ends.append(("Beyond", self.path.length, 1))
        return ends

    def build(self):
        d = self.d
        handlers = {"checkpoint": self.checkpoint, "building": self.building,
                    "upgrade": self.upgrade, "gate": self.gate, "enemies": self.enemies,
                    "breakables": self.breakable, "boss": self.boss}
        last = -1e9
        for b in d["beats"]:
            if b["s"] < last:
                raise ValueError(f"{self.name}: beat {b['kind']} at {b['s']} is out of road order")
            last = b["s"]
            handlers[b["kind"]](b)
        helis = self.helicopters()
        for s in self.path.lengths[1:-1]:
            self.waypoint(s, self.pos(s), order=-1)
        scenery, mesh = self.scenery()
        route = [rec for _, _, _, rec in sorted(self.waypoints, key=lambda w: (w[0], w[1], w[2]))]
        chunk_type = "Bonus" if self.role == "bonus" else "Game"
        chunk = {"type": "BaseChunk", "groundMeshFilter": "Scenery/Ground",
                 "leftDownPosition": [-GROUND_HALF_WIDTH, 0, 0],
                 "rightUpPosition": [GROUND_HALF_WIDTH, 0, r(d["length"])],
                 "isAutoBorders": True, "chunkType": chunk_type}
        children = [scenery]
        for group in ("CheckPoints", "Gates", "Buildings", "Upgrades", "Enemies", "Boss"):
            if self.groups[group]:
                children.append({"name": group, "children": self.groups[group]})
        children += helis
        children.append({"name": "AutopilotRoute",
                         "components": [{"type": "AutopilotRoute", "waypoints": route}]})
        template = {
            "// note": f"{self.name}: a {self.role} chunk of generated levels, {d['length']} m of "
                       f"road. Written by tools/levels/make_chunks.py; edit it there and run it "
                       f"again.",
            "root": {"name": self.name, "components": [chunk], "children": children}}
        return template, {"// note": f"The road of the chunk {self.name}. Written by "
                                     f"tools/levels/make_chunks.py.",
                          "kind": "Mesh", "mergeSubMeshes": True, "parts": mesh}


def chunk_level():
    """The level that generated levels are laid into. Asleep in the file: it wakes once its
    chunks are in, so its lists are filled from them first."""
    return {
        "// note": "The level of generated (bonus) levels: the chunk generator lays the chunks "
                   "under Chunks and the level's lists are made from them. Written by "
                   "tools/levels/make_chunks.py.",
        "root": {
            "name": "ChunkLevel", "active": False,
            "components": [
                {"type": "Level", "levelType": "Default", "enemiesRoot": "Enemies"},
                {"type": "LevelUpgradesController", "upgradesSequence": INFANTRY_UPGRADES},
                {"type": "LevelByChunkGenerator", "chunksTransform": "Chunks"},
            ],
            "children": [{"name": "Chunks"}, {"name": "Enemies"}],
        }}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(os.path.join(OUT, "Meshes"), exist_ok=True)
    problems = []
    roles = {"start": [], "end": [], "game": [], "bonus": []}
    for design in CHUNKS:
        problems += check_economy(design)
        template, mesh = ChunkBuilder(design).build()
        write(os.path.join(OUT, design["name"] + ".json"), template)
        write(os.path.join(OUT, "Meshes", design["name"] + "Road.mesh.json"), mesh)
        roles[design["role"]].append("Chunks/" + design["name"])
        print("wrote", os.path.relpath(os.path.join(OUT, design["name"] + ".json"), ROOT))
    write(os.path.join(OUT, "ChunkLevel.json"), chunk_level())
    generator = {"// note": "The chunk generator's pools. Written by tools/levels/make_chunks.py.",
                 "chunkLevelTemplate": "Chunks/ChunkLevel",
                 "startChunks": roles["start"], "endChunks": roles["end"],
                 "randomChunkPaths": roles["game"], "randomBonusChunkPaths": roles["bonus"]}
    generator.update(GENERATOR)
    write(os.path.join(RES, "Generator.json"), generator)
    print("wrote", os.path.relpath(os.path.join(RES, "Generator.json"), ROOT))
    for p in problems:
        print("make_chunks: economy:", p, file=sys.stderr)
    if make_levels.warnings:
        print(f"make_chunks: {len(make_levels.warnings)} warnings", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
