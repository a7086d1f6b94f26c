#!/usr/bin/env python3
"""Writes the level templates from the designs in level_designs.py:
content/resources/Levels/<Name>.json and the baked road content/resources/Levels/Meshes/<Name>Road.mesh.json.

    tools/levels/make_levels.py            # every level
    tools/levels/make_levels.py Level2     # only these

A level's objects are grouped under its root in a fixed order (Scenery, CheckPoints, Gates,
Buildings, Upgrades, Enemies, Ambushes, SetPieces, Boss, helicopters, AutopilotRoute) and each group lists its objects
in road order, so the hierarchy order is the road order: the Level lists written here are the
ones Level::SetBuildings would make, boss chests last among the chests.

Templates that are not there yet are skipped with a warning, and the level is still written
(the boss and the boss zone get a plain stand-in, since a level must name its main boss).
Every placement goes through the nested template's "overrides" (position, rotation, prices,
patrol points, helicopter paths).
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import compact_json  # noqa: E402

from level_designs import AMBUSH_LEAD, BEHIND_LEAD, LEVELS  # noqa: E402
from level_path import LevelPath  # noqa: E402
from level_scenery import (CLIMB_EARTH, GROUND_COLOURS, LOOKS, THEMES, pools,  # noqa: E402
                            road_mesh, scatter_props)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "content", "resources")
OUT = os.path.join(RES, "Levels")

BUILDINGS = {"Money": "LevelObjects/Buildings/MoneyBuilding",
             "Oil": "LevelObjects/Buildings/OilBuilding",
             "Steel": "LevelObjects/Buildings/SteelBuilding"}
GATES = {1: "LevelObjects/Gates/Gate1", 2: "LevelObjects/Gates/Gate2",
         3: "LevelObjects/Gates/Gate3"}
CHECKPOINT = "LevelObjects/Checkpoint"
UPGRADE = "LevelObjects/UpgradeBuilding"
BOSS_ZONE = "LevelObjects/BossZone"
BOSS_CHEST = "LevelObjects/BossChest"
START_HELI = "LevelObjects/Helicopters/StartHelicopter"
FINISH_HELI = "LevelObjects/Helicopters/FinishHelicopter"
BOSSES_DIR = "Enemies/Bosses"
CURRENCIES = ("Money", "Oil", "Steel")
GROUPS = ("CheckPoints", "Gates", "Buildings", "Upgrades", "Enemies", "Ambushes", "SetPieces",
          "Boss")
AMBUSH_BANDIT = "Enemies/EnemyBandit"
TELEPORT = "LevelObjects/Teleport"
TRUCK = "LevelObjects/RewardedTruck"
AD_PLACE = "LevelObjects/AdPlace"

# The crowd's corridor: invisible walls this far beyond the road's edge keep the crowd from
# walking round a gate; buildings and the upgrade barracks stand inside it.
CORRIDOR = 12.0
# Building roots stand this far from the road's edge, so their pads touch it.
BUILDING_SET_BACK = 3.5
UPGRADE_SET_BACK = 1.5
# The finish helicopter waits this high and this far back (out of the crowd camera's view)
# until the boss dies.
FINISH_WAIT = (0.0, 40.0, -40.0)
# The crowd holds this far short of a fight's front, a little inside its soldiers' range, and
# takes the units within WAVE_DEPTH of the front as one wave.
FIGHT_STAND_OFF = 7.0
WAVE_DEPTH = 4.0

warnings = []


def warn(text):
    warnings.append(text)
    print("make_levels: warning:", text, file=sys.stderr)


def r(v):
    return round(float(v), 3)


def exists(path):
    return os.path.exists(os.path.join(RES, path + ".json"))


def load(path):
    with open(os.path.join(RES, path + ".json")) as f:
        return json.load(f)


def rotate(offset, yaw):
    """A level-space (x, z) offset of a local (x, z) turned by yaw degrees about the vertical."""
    x, z = offset
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), z * math.cos(a) - x * math.sin(a))


def rotate3(v, yaw):
    x, z = rotate((v[0], v[2]), yaw)
    return [r(x), r(v[1]), r(z)]


def transform(position, yaw=0.0, scale=None):
    t = {"localPosition": [r(c) for c in position]}
    if yaw:
        t["localRotation"] = [0, r(yaw % 360), 0]
    if scale:
        t["localScale"] = [r(c) for c in scale]
    return t


def placed(template, name, position, yaw=0.0, fields=None, children=None, more=None):
    """A nested instance of `template` placed in the level; `fields` overrides its root's
    components by type, `more` adds overrides at other paths inside it."""
    root_fields = {"Transform": transform(position, yaw)}
    root_fields.update(fields or {})
    overrides = {".": {"fields": root_fields}}
    overrides.update(more or {})
    obj = {"template": template, "name": name, "overrides": overrides}
    if children:
        obj["children"] = children
    return obj


def plain(name, position=(0, 0, 0), yaw=0.0, components=(), children=None, layer=None,
          scale=None):
    obj = {"name": name, "components": [dict(type="Transform", **transform(position, yaw, scale))]}
    obj["components"] += list(components)
    if layer:
        obj["layer"] = layer
    if children:
        obj["children"] = children
    return obj


def root_component(template, prefix):
    """The first component of the template's root whose type starts with `prefix`."""
    data = load(template)
    root = data["root"]
    while "template" in root and not root.get("components"):
        root = load(root["template"])["root"]
    for c in root.get("components", []):
        if c.get("type", "").startswith(prefix):
            return c
    return None


def path_waypoints(template, component_id, fallback):
    """The waypoints of a PathAnimation of `template` by id."""
    if not exists(template):
        return fallback
    for c in load(template)["root"].get("components", []):
        if c.get("type") == "PathAnimation" and c.get("id") == component_id:
            return c.get("waypoints", fallback)
    return fallback


class Builder:
    # Levels close the outside of their bends with walls; chunks keep their bends open, as their
    # routes were laid out and played.
    closes_bends = True

    def __init__(self, design):
        self.d = design
        self.name = design["name"]
        self.path = LevelPath(design["road"])
        self.width = design["width"]
        self.half = design["width"] / 2
        self.groups = {k: [] for k in GROUPS}
        self.breakables = []
        self.walls = []
        self.waypoints = []  # (s, order, record)
        self.keep_clear = []
        self.lists = {k: [] for k in ("checkPoints", "gates", "bossUnits", "resourcesBuildings",
                                      "bossChests", "banditAmbushes")}
        self.crossings = []
        self.climbs = []
        self.raised = []
        self.raised_spans = []
        self.boss_link = None
        self.flag_link = None
        self.counts = {}

    # --- Helpers ---

    def pos(self, s, x=0.0, y=0.0):
        px, pz = self.path.at(s, x)
        return (px, y, pz)

    def heading(self, s):
        return self.path.heading(s)

    def next_name(self, base):
        n = self.counts.get(base, 0)
        self.counts[base] = n + 1
        return f"{base}{n}"

    def waypoint(self, s, position, order=0, **fields):
        record = {"position": [r(position[0]), 0, r(position[2])]}
        record.update(fields)
        self.waypoints.append((s, order, len(self.waypoints), record))

    def clear(self, position, radius):
        self.keep_clear.append((position[0], position[2], radius))

    def corridor_half(self):
        return self.half + CORRIDOR

    # --- Beats ---

    def checkpoint(self, b):
        s = b["s"]
        name = self.next_name("CheckPoint")
        fields = {}
        if not b.get("saved", True) or b.get("one_off", False):
            fields["CheckPoint"] = {"isSavedCheckPoint": b.get("saved", True),
                                    "isOneOffCheckPoint": b.get("one_off", False)}
        if not exists(CHECKPOINT):
            warn(f"{self.name}: no {CHECKPOINT}; checkpoint at {s} skipped")
            return
        self.groups["CheckPoints"].append(
            placed(CHECKPOINT, name, self.pos(s), self.heading(s), fields))
        self.lists["checkPoints"].append(f"CheckPoints/{name}")
        for side in (-1, 1):
            self.clear(self.pos(s, side * 6.8), 2.5)
        self.waypoint(s, self.pos(s))

    def building(self, b):
        s, side, currency = b["s"], b["side"], b["currency"]
        template = BUILDINGS[currency]
        if not exists(template):
            warn(f"{self.name}: no {template}; building at {s} skipped")
            return
        yaw = self.heading(s) + 90 * side
        at = self.pos(s, side * (self.half + BUILDING_SET_BACK))
        fields = {}
        building = root_component(template, "ResourcesBuilding")
        if b.get("drop") and building:
            items, amount = b["drop"]
            drops = [dict(entry) for entry in building["resourcesToDrop"]]
            for entry in drops:
                entry["resourcesToDrop"], entry["resourceAmount"] = items, amount
            fields.setdefault("ResourcesBuilding", {})["resourcesToDrop"] = drops
        if b.get("one_off"):
            fields.setdefault("ResourcesBuilding", {})["isOneOff"] = True
        name = self.next_name(currency + "Building")
        self.groups["Buildings"].append(placed(template, name, at, yaw, fields))
        self.lists["resourcesBuildings"].append(f"Buildings/{name}")
        self.clear(at, 5.0)
        pad = self.pos(s, side * (self.half + BUILDING_SET_BACK - 2.3))
        # Stand on the pad until it drops, then give the magnet a moment to pull the items in.
        self.waypoint(s, pad, waitFor="ChestDropped", reach=4, waitSeconds=2.5, radius=0.6,
                      timeout=30)
        self.waypoint(s + 0.5, self.pos(s + 4))

    def upgrade(self, b):
        s, side = b["s"], b["side"]
        if not exists(UPGRADE):
            warn(f"{self.name}: no {UPGRADE}; upgrade building at {s} skipped")
            return
        yaw = self.heading(s) + 90 * side
        at = self.pos(s, side * (self.half + UPGRADE_SET_BACK))
        name = self.next_name("UpgradeBuilding")
        self.groups["Upgrades"].append(placed(UPGRADE, name, at, yaw))
        self.clear(at, 4.0)
        self.clear(self.pos(s, side * (self.half + UPGRADE_SET_BACK + 4.6)), 6.0)
        self.waypoint(s, at, waitSeconds=3, radius=1.0, timeout=20)
        self.waypoint(s + 0.5, self.pos(s + 5))

    def gate(self, b):
        s, price = b["s"], b["price"]
        entries = [c for c in CURRENCIES if price.get(c)]
        template = GATES[len(entries)]
        if not exists(template):
            warn(f"{self.name}: no {template}; gate at {s} skipped")
            return
        gate = root_component(template, "Gate")
        if gate is None:
            gate = root_component(GATES[1], "Gate")
        model = gate["resourcesToTransfer"][0]
        transfer = []
        for currency in entries:
            entry = dict(model)
            entry["resourceTemplate"] = f"LevelObjects/Gates/StackItems/{currency}"
            entry["resourceType"] = currency
            entry["resourceAmount"] = price[currency]
            # Small prices in small stacks, so paying still shows a stream of items.
            entry["stackAmount"] = max(1, min(model.get("stackAmount", 10), price[currency] // 6))
            transfer.append(entry)
        name = self.next_name("Gate")
        yaw = self.heading(s)
        self.groups["Gates"].append(
            placed(template, name, self.pos(s), yaw, {"Gate": {"resourcesToTransfer": transfer}}))
        self.lists["gates"].append(f"Gates/{name}")
        # Wings from the pillars out to the corridor's walls: fences to see, a wall to hold.
        outer = self.corridor_half()
        for side in (-1, 1):
            inner = 5.3
            length = outer - inner
            self.walls.append(("GateWing", self.pos(s, side * (inner + length / 2)), yaw,
                               (length, 3.0, 0.6)))
            x = inner + 2.0
            while x - 2.0 < outer - 0.5:
                if exists("Props/Scenery/Fence"):
                    self.breakables.append(placed("Props/Scenery/Fence",
                                                  self.next_name("WingFence"),
                                                  self.pos(s, side * x), yaw))
                x += 4.0
            for k in range(int(inner), int(outer) + 2, 3):
                self.clear(self.pos(s, side * k), 3.0)
        self.waypoint(s, self.pos(s - 2.5), waitFor="GateOpen", reach=4, radius=1.0, timeout=60)
        self.waypoint(s + 0.5, self.pos(s + 4))

    def enemies(self, b):
        units = b["units"]
        first = min(u[1] for u in units)
        last = max(u[1] for u in units)
        behind = b.get("behind", False)
        if behind and not b.get("ambush"):
            raise ValueError(f"{self.name}: only an ambush group can drop in behind the crowd")
        # An ambush drops in when the leader point is AMBUSH_LEAD short of the group, or, for
        # a group behind the crowd, once the leader point is BEHIND_LEAD past it: close enough
        # that the crowd's rear ranks are in the middle of it.
        trigger_s = last + BEHIND_LEAD if behind else first - AMBUSH_LEAD
        ambush_trigger = None
        if b.get("ambush"):
            name = self.next_name("AmbushTrigger")
            at = self.pos(trigger_s, 0, 1.0)
            self.groups["Enemies"].append(plain(
                name, at, self.heading(trigger_s), layer="Trigger",
                components=[{"type": "BoxCollider", "isTrigger": True,
                             "size": [r(2 * self.corridor_half()), 3, 3]},
                            {"type": "CollisionChecker"}]))
            ambush_trigger = f"Enemies/{name}"
        placed_units = []
        for unit in units:
            kind, s, x = unit[:3]
            tuning = unit[3] if len(unit) > 3 else {}
            template = f"Enemies/{kind}"
            if not exists(template):
                warn(f"{self.name}: no {template}; enemy at {s} skipped")
                continue
            enemy = root_component(template, "Enemy")
            enemy_type = enemy["type"] if enemy else "Enemy"
            name = self.next_name(kind)
            at = self.pos(s, x)
            fields = {}
            if tuning.get("hp") and enemy and "healthSettings" in enemy:
                # A record is overridden whole: the template's, with this placement's health.
                health = dict(enemy["healthSettings"])
                health["healthPoints"] = tuning["hp"]
                fields["healthSettings"] = health
            children = []
            if b.get("patrol"):
                links = []
                for k, (ds, dx) in enumerate(b["patrol"]):
                    # Patrol points are offsets from the post in level axes (the enemy adds
                    # their local positions to its post unturned).
                    px, _, pz = self.pos(s + ds, x + dx)
                    children.append(plain(f"Patrol{k}", (px - at[0], 0, pz - at[2])))
                    links.append(f"Enemies/{name}/Patrol{k}")
                fields["patrolPoints"] = links
            if ambush_trigger:
                fields["isAmbush"] = True
                fields["ambushChecker"] = ambush_trigger
            obj = placed(template, name, at, self.heading(s) + 180,
                         {enemy_type: fields} if fields else None)
            if children:
                obj["children"] = children
            self.groups["Enemies"].append(obj)
            self.clear(at, 2.5)
            placed_units.append((s, at))
        if behind:
            # Just past the trigger the crowd turns on the drop-ins at its back.
            stand = self.pos(trigger_s + 1)
            reach = max(math.dist((at[0], at[2]), (stand[0], stand[2])) for _, at in placed_units)
            self.waypoint(trigger_s + 1, stand, waitFor="EnemiesCleared", reach=r(reach + 0.5),
                          radius=1.2, timeout=45)
        else:
            self.fight_waypoints(placed_units)
        if b.get("cover") and exists("Props/Scenery/SandbagWall"):
            for side in (-1, 1):
                wall_s = first + 2
                self.breakables.append(placed(
                    "Props/Scenery/SandbagWall", self.next_name("Cover"),
                    self.pos(wall_s, side * (self.half + 1.2)), self.heading(wall_s) + 90))
    def fight_waypoints(self, units):
        """Hold short of each wave of the group and let the crowd shoot; move on when that wave
        is down. A wave is what stands within WAVE_DEPTH of its front, so the crowd standing
        before it is in reach of all of it (a unit far behind would never join the fight and
        the wait would never end)."""
        units = sorted(units)
        while units:
            front = units[0][0]
            wave = [u for u in units if u[0] <= front + WAVE_DEPTH]
            units = units[len(wave):]
            stand = self.pos(front - FIGHT_STAND_OFF)
            reach = max(math.dist((at[0], at[2]), (stand[0], stand[2])) for _, at in wave) + 0.5
            for _, at in units:
                if math.dist((at[0], at[2]), (stand[0], stand[2])) <= reach:
                    raise ValueError(f"{self.name}: the fight wave at {front} reaches the next one")
            self.waypoint(front - FIGHT_STAND_OFF, stand, waitFor="EnemiesCleared",
                          reach=r(reach), radius=1.2, timeout=45)

    def local(self, origin, yaw, world):
        """`world` (a level-space point) in the frame of an object at `origin` turned by yaw."""
        x, z = rotate((world[0] - origin[0], world[2] - origin[2]), -yaw)
        return (x, world[1] - origin[1], z)

    def bandit_ambush(self, b):
        """The story scene: a trigger across the corridor at s, bandits coming out from both
        roadsides to stand in the road ahead, and the camera that films them over the crowd."""
        if not exists(AMBUSH_BANDIT):
            warn(f"{self.name}: no {AMBUSH_BANDIT}; ambush at {b['s']} skipped")
            return
        s = b["s"]
        yaw = self.heading(s)
        at = self.pos(s)
        name = self.next_name("BanditAmbush")
        base = f"Ambushes/{name}"
        children, links = [], []
        for k, x in enumerate(b.get("bandits", [0, -2.6, 2.6])):
            side = (1 if k % 2 == 0 else -1) if x == 0 else (1 if x > 0 else -1)
            spawn = self.pos(s + 10 + k, side * (self.half + 5))
            stand = self.pos(s + 7 + 0.4 * abs(x), x)
            # Off the road but inside the corridor's walls, or they could never get there.
            leave = self.pos(s + 18 + k, side * (self.half + 8))
            for point in (spawn, stand, leave):
                self.clear(point, 2.0)
            bandit = f"Bandit{k}"
            points = [plain(label, self.local(at, yaw, point))
                      for label, point in (("Spawn", spawn), ("Stand", stand), ("Leave", leave))]
            children.append(plain(bandit, components=[{
                "type": "BanditPositions", "spawnTransform": f"{base}/{bandit}/Spawn",
                "moveTransform": f"{base}/{bandit}/Stand",
                "moveOutTransform": f"{base}/{bandit}/Leave"}], children=points))
            links.append(f"{base}/{bandit}")
        children.append(plain("Focus", (0, 0, 5)))
        # Steeply over the stopped crowd (as steep as the crowd camera, so the haze beyond the
        # road stays out of the picture), the bandits in the upper half, above the window.
        children.append(plain("Camera", (0, 12.5, -4.5), components=[{
            "type": "VirtualCamera", "priority": 0, "lens": {"fieldOfView": 50},
            "lookAt": f"{base}/Focus"}]))
        self.groups["Ambushes"].append(plain(name, at, yaw, layer="Trigger", components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [r(2 * self.corridor_half()), 3, 3],
             "center": [0, 1.5, 0]},
            {"type": "BanditAmbush", "camera": f"{base}/Camera", "enemyTemplate": AMBUSH_BANDIT,
             "enemyPositions": links, "resourceType": b["currency"], "price": b["price"],
             "activationDelay": 1.5}], children=children))
        self.lists["banditAmbushes"].append(base)
        # Walk in: the ambush stops the crowd at the trigger's edge, which counts as arrived.
        self.waypoint(s, at, waitFor="AmbushDone", reach=16, radius=0.8, timeout=90)

    def teleport(self, b):
        """A shortcut: the first arch on the road at s, the second at `to`; each arrival point
        stands beyond its arch, so the crowd comes out walking on."""
        if not exists(TELEPORT):
            warn(f"{self.name}: no {TELEPORT}; teleport at {b['s']} skipped")
            return
        s, to = b["s"], b["to"]
        yaw = self.heading(s)
        at = self.pos(s)
        far_yaw = self.heading(to) - yaw

        def local(point):
            return [r(c) for c in self.local(at, yaw, point)]
        far = self.pos(to)
        more = {
            "SecondEnter": {"fields": {"Transform": {"localPosition": local(far),
                                                     "localRotation": [0, r(far_yaw % 360), 0]}}},
            "SecondArrival": {"fields": {"Transform": {"localPosition": local(self.pos(to + 5))}}},
            "FirstArrival": {"fields": {"Transform": {"localPosition": local(self.pos(s - 5))}}},
            "SecondLook": {"fields": {"Transform": {"localPosition": local(self.pos(to, 0, 1))}}},
            "SecondCamera": {"fields": {"Transform": {
                "localPosition": local(self.pos(to - 11, 0, 9))}}},
            "FirstCamera": {"fields": {"Transform": {
                "localPosition": local(self.pos(s - 11, 0, 9))}}}}
        name = self.next_name("Teleport")
        self.groups["SetPieces"].append(placed(TELEPORT, name, at, yaw, more=more))
        for point in (at, far):
            self.clear(point, 5.0)
        # Into the first arch; the pilot picks the route up again where the crowd comes out.
        self.waypoint(s, self.pos(s + 0.3), radius=0.8, timeout=30)
        self.waypoint(to + 6, self.pos(to + 6))

    def truck(self, b):
        """The rewarded truck parked beside the road, its open side toward it."""
        if not exists(TRUCK):
            warn(f"{self.name}: no {TRUCK}; truck at {b['s']} skipped")
            return
        s, side = b["s"], b["side"]
        yaw = self.heading(s) + (0 if side > 0 else 180)
        at = self.pos(s, side * (self.half + 2.0))
        name = self.next_name("RewardedTruck")
        self.groups["Buildings"].append(placed(TRUCK, name, at, yaw))
        self.lists["resourcesBuildings"].append(f"Buildings/{name}")
        self.clear(at, 6.0)
        # Up to its side: the popup opens, the pilot watches the ad and waits for the load.
        self.waypoint(s, self.pos(s, side * (self.half - 1.0)), waitFor="ChestDropped", reach=5,
                      waitSeconds=2.5, radius=0.8, timeout=45)
        self.waypoint(s + 0.5, self.pos(s + 4))

    def ad_place(self, b):
        """An ad place across the corridor: by a gate ("Gate", the ad at once) or on the road
        ("InGamePlace", offering the rush first)."""
        if not exists(AD_PLACE):
            warn(f"{self.name}: no {AD_PLACE}; ad place at {b['s']} skipped")
            return
        s = b["s"]
        place = b.get("place", "InGamePlace")
        fields = {"AdsByInGamePlace": {"placeType": place,
                                       "isNeedEnableRushMode": b.get("rush", place != "Gate")},
                  "BoxCollider": {"isTrigger": True, "size": [r(2 * self.corridor_half()), 3, 2],
                                  "center": [0, 1.5, 0]}}
        self.groups["SetPieces"].append(placed(AD_PLACE, self.next_name("AdPlace"), self.pos(s),
                                               self.heading(s), fields))

    def straight(self, what, s, to):
        if abs(self.heading(s) - self.heading(to)) > 0.01 or abs(
                self.heading(s) - self.heading((s + to) / 2)) > 0.01:
            raise ValueError(f"{self.name}: the {what} from {s} to {to} is not on a straight")

    def raise_road(self, profile, bank, earth):
        """The road climbs along `profile` ((s, height) points): the slabs to see, the surface
        RaisedGround puts the crowd on, and walls along the embankment's edges."""
        first, last = profile[0][0], profile[-1][0]
        self.straight("climb", first, last)
        self.climbs.append((profile, earth, bank))
        vertices, indices = [], []
        for k, (s, h) in enumerate(profile):
            for side in (-1, 1):
                x, _, z = self.pos(s, side * bank)
                vertices.append([r(x), r(h), r(z)])
            if k:
                a = 2 * (k - 1)
                indices += [a, a + 1, a + 2, a + 1, a + 3, a + 2]
        name = self.next_name("Climb")
        self.raised.append(plain(name, layer="RaisedGround", components=[
            {"type": "MeshCollider", "vertices": vertices, "indices": indices},
            {"type": "RaisedGround"}]))
        self.raised_spans.append((first, last))
        yaw = self.heading(first)
        for side in (-1, 1):
            self.walls.append(("ClimbEdge", self.pos((first + last) / 2, side * (bank + 0.3)), yaw,
                               (0.6, 3.0, last - first)))
        for k in range(int((last - first) // 4) + 1):
            for lateral in range(-int(bank) - 2, int(bank) + 3, 4):
                self.clear(self.pos(first + 4 * k, lateral), 3.0)

    def climb(self, b):
        """Over a rise: up `height` metres in `ramp` metres from s, level, and down to `to`."""
        s, to, h = b["s"], b["to"], b["height"]
        ramp = b.get("ramp", 12.0)
        self.raise_road([(s, 0.0), (s + ramp, h), (to - ramp, h), (to, 0.0)], self.half + 6,
                        CLIMB_EARTH.get(self.d["theme"], "#9C8A6A"))

    def bridge(self, b):
        """The road crosses a river or a gorge on a bridge from s to `to`: railings hold the
        crowd on the deck and the banks are walled off out to the corridor's walls. With a
        rise, the deck stands that high and ramps of `ramp` metres lead up to it."""
        s, to = b["s"], b["to"]
        self.straight("bridge", s, to)
        rise = b.get("rise", 0.0)
        across = 2 * self.corridor_half() + 40
        self.crossings.append((s, to, b.get("over", "river"), across, rise))
        if rise:
            ramp = b.get("ramp", 10.0)
            self.raise_road([(s - ramp, 0.0), (s, rise), (to, rise), (to + ramp, 0.0)],
                            self.half + 0.8, "#A7A49C")
        yaw = self.heading(s)
        length = to - s
        rail = self.half + 0.5
        for side in (-1, 1):
            self.walls.append(("BridgeRail", self.pos((s + to) / 2, side * rail), yaw,
                               (0.6, 3.0, length + 3)))
            outer = self.corridor_half()
            for bank in (s, to):
                self.walls.append(("Bank", self.pos(bank, side * (rail + outer) / 2), yaw,
                                   (outer - rail, 3.0, 0.6)))
        # Nothing grows in the water: keep the props off the band.
        for k in range(int(length // 4) + 1):
            band_s = s + min(length, 4 * k)
            lateral = -across / 2
            while lateral <= across / 2:
                self.clear(self.pos(band_s, lateral), 4.5)
                lateral += 5

    def breakable(self, b):
        for kind, s, x in b["items"]:
            template = f"Props/Breakables/{kind}"
            if not exists(template):
                warn(f"{self.name}: no {template}; breakable at {s} skipped")
                continue
            self.breakables.append(placed(template, self.next_name(kind), self.pos(s, x),
                                          self.heading(s) + 15 * (x > 0) - 10))

    def boss(self, b):
        s = b["s"]
        z0, z1 = b["zone"]
        yaw = self.heading(s)
        template = f"{BOSSES_DIR}/{b['template']}" if b.get("template") else self.boss_template()
        if template and not exists(template):
            raise ValueError(f"{self.name}: no boss template {template}")
        if template:
            fields = None
            boss = root_component(template, "Boss")
            if b.get("hp") and boss and "healthSettings" in boss:
                # A boss met by a crowd that cannot yet take its full armour: its health here.
                health = dict(boss["healthSettings"])
                health["healthPoints"] = b["hp"]
                fields = {boss["type"]: {"healthSettings": health}}
            obj = placed(template, "Boss", self.pos(s), yaw + 180, fields)
        else:
            warn(f"{self.name}: no boss under {BOSSES_DIR}; a plain stand-in boss is placed")
            obj = self.stand_in_boss(self.pos(s), yaw + 180)
        self.groups["Boss"].append(obj)
        self.boss_link = "Boss/Boss"
        self.lists["bossUnits"].append(self.boss_link)
        self.clear(self.pos(s), 8.0)

        mid = (z0 + z1) / 2
        size = [r(2 * self.corridor_half()), 6, r(z1 - z0)]
        if exists(BOSS_ZONE):
            zone_fields = {"BossZone": {"boss": self.boss_link}}
            zone_root = load(BOSS_ZONE)["root"]
            if any(c.get("type") == "BoxCollider" for c in zone_root.get("components", [])):
                zone_fields["BoxCollider"] = {"isTrigger": True, "size": size, "center": [0, 3, 0]}
            self.groups["Boss"].append(placed(BOSS_ZONE, "BossZone", self.pos(mid),
                                              self.heading(mid), zone_fields))
        else:
            warn(f"{self.name}: no {BOSS_ZONE}; a plain trigger with a BossZone stands in")
            self.groups["Boss"].append(plain(
                "BossZone", self.pos(mid), self.heading(mid), layer="Trigger",
                components=[{"type": "BoxCollider", "isTrigger": True, "size": size,
                             "center": [0, 3, 0]},
                            {"type": "BossZone", "boss": self.boss_link}]))
        self.waypoint(s - 8, self.pos(s - 8), waitFor="BossDead", radius=1.2, timeout=240)

        for k, (cs, cx) in enumerate(b["chests"]):
            if not exists(BOSS_CHEST):
                warn(f"{self.name}: no {BOSS_CHEST}; boss chest skipped")
                continue
            name = f"BossChest{k}"
            at = self.pos(cs, cx)
            self.groups["Boss"].append(placed(BOSS_CHEST, name, at, self.heading(cs)))
            # Every chest is a dropper of the level (its drop is saved); boss chests come last.
            self.lists["bossChests"].append(f"Boss/{name}")
            self.lists["resourcesBuildings"].append(f"Boss/{name}")
            self.clear(at, 3.5)
            # Inside the chest's trigger, just short of its body.
            front = rotate((0, -1.2), self.heading(cs))
            self.waypoint(cs - 0.5, (at[0] + front[0], 0, at[2] + front[1]), order=k,
                          waitFor="ChestDropped", reach=2.5, waitSeconds=2, radius=0.5,
                          timeout=20)
        self.flag_link = "Boss/KilledBossFlag"
        self.groups["Boss"].append(self.killed_boss_flag(self.pos(s + 12), self.heading(s + 12)))

    def boss_template(self):
        folder = os.path.join(RES, BOSSES_DIR)
        if not os.path.isdir(folder):
            return None
        names = sorted(f[:-5] for f in os.listdir(folder)
                       if f.endswith(".json") and not f.endswith(".mesh.json")
                       and not f.endswith(".controller.json") and not f.endswith(".material.json"))
        # The rocket bomber guards every level until a tank boss exists for the tank level.
        prefer = ["BossTank", "BossRocketBomber"] if self.d["type"] == "Technique" else [
            "BossRocketBomber"]
        for want in prefer:
            for n in names:
                if n == want:
                    return f"{BOSSES_DIR}/{n}"
        for n in names:
            data = load(f"{BOSSES_DIR}/{n}")
            if any(c.get("type", "").startswith("Boss")
                   for c in data.get("root", {}).get("components", [])):
                return f"{BOSSES_DIR}/{n}"
        return None

    @staticmethod
    def stand_in_boss(position, yaw):
        def part(name, mesh, material, at, scale):
            return plain(name, at, 0, scale=scale, components=[
                {"type": "MeshFilter", "mesh": mesh},
                {"type": "MeshRenderer", "materials": [material]}])
        return plain("Boss", position, yaw, components=[{"type": "BossUnit"}], children=[
            part("Body", "Primitives/Capsule", "Levels/Materials/BossMaroon", (0, 1.6, 0),
                 (1.6, 1.6, 1.6)),
            part("Head", "Primitives/Sphere", "Levels/Materials/BossMaroon", (0, 3.4, 0),
                 (1.1, 1.1, 1.1))])

    @staticmethod
    def killed_boss_flag(position, yaw):
        """The checkpoint's pair of flags (raised, red and with confetti once the boss is
        down), copied out of the checkpoint template with its links moved to the new place."""
        if exists(CHECKPOINT):
            for child in load(CHECKPOINT)["root"].get("children", []):
                if any(c.get("type") == "InGameFlag" for c in child.get("components", [])):
                    old = child["name"]
                    text = json.dumps(child)
                    text = re.sub(r'"%s(/[^"]*)?"' % re.escape(old),
                                  lambda m: '"Boss/KilledBossFlag%s"' % (m.group(1) or ""), text)
                    flag = json.loads(text)
                    flag["name"] = "KilledBossFlag"
                    flag["components"] = [c for c in flag["components"] if c["type"] != "Transform"]
                    flag["components"].insert(0, dict(type="Transform", **transform(position, yaw)))
                    return flag

        def part(name, mesh, material, at, scale):
            return plain(name, at, 0, scale=scale, components=[
                {"type": "MeshFilter", "mesh": mesh},
                {"type": "MeshRenderer", "materials": [material]}])
        return plain("KilledBossFlag", position, yaw, components=[{"type": "InGameFlag"}],
                     children=[
                         part("Pole", "Primitives/Cylinder", "Levels/Materials/Pole", (0, 2, 0),
                              (0.2, 4, 0.2)),
                         part("Cloth", "Primitives/Box", "Levels/Materials/FlagRed",
                              (0.8, 3.5, 0), (1.4, 0.8, 0.05))])

    # --- Helicopters ---

    def helicopters(self):
        objs = []
        start_s = 4.0
        yaw = self.heading(start_s)
        land = self.pos(start_s)
        self.clear(land, 10.0)
        if exists(START_HELI):
            path = path_waypoints(START_HELI, "landPath", [[0, -16, 24]])
            away = path_waypoints(START_HELI, "flyAwayPath", [[0, 30, 44]])
            last = path[-1]
            off = rotate((last[0], last[2]), yaw)
            wait = (land[0] - off[0], -last[1], land[2] - off[1])
            objs.append(placed(START_HELI, "StartHelicopter", wait, yaw, {
                "#landPath": {"waypoints": [rotate3(p, yaw) for p in path]},
                "#flyAwayPath": {"waypoints": [rotate3(p, yaw) for p in away]}}))
            self.start_heli = "StartHelicopter"
        else:
            warn(f"{self.name}: no {START_HELI}; the crowd starts at the level's origin")
            self.start_heli = None

        fs = self.d["finish"]
        yaw = self.heading(fs)
        land = self.pos(fs)
        self.finish_land = land
        self.clear(land, 11.0)
        if exists(FINISH_HELI):
            # Down from high above the boss zone, so it is not in view during the fight.
            steps = [(0, -14, 18), (0, -34, 36), (0, -40, 40)]
            wait_off = rotate((FINISH_WAIT[0], FINISH_WAIT[2]), yaw)
            wait = (land[0] + wait_off[0], FINISH_WAIT[1], land[2] + wait_off[1])
            away = path_waypoints(FINISH_HELI, "flyAwayPath", [[0, 30, 44]])
            objs.append(placed(FINISH_HELI, "FinishHelicopter", wait, yaw, {
                "#landPath": {"waypoints": [rotate3(p, yaw) for p in steps]},
                "#flyAwayPath": {"waypoints": [rotate3(p, yaw) for p in away]}}))
            self.finish_heli = "FinishHelicopter"
            # Into the boarding trigger from the road.
            front = rotate((0, -5), yaw)
            self.waypoint(fs, (land[0] + front[0], 0, land[2] + front[1]), radius=1.5,
                          timeout=60)
        else:
            warn(f"{self.name}: no {FINISH_HELI}; the level cannot be left")
            self.finish_heli = None
        return objs

    # --- Scenery ---

    def scenery(self):
        d = self.d
        theme = THEMES[d["theme"]]
        xs = [p[0] for p in self.path.points]
        zs = [p[1] for p in self.path.points]
        margin = 45
        cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
        sx, sz = max(xs) - min(xs) + 2 * margin, max(zs) - min(zs) + 2 * margin
        ground = plain("Ground", (cx, -0.075, cz), scale=(sx, 0.1, sz), layer="Ground",
                       components=[{"type": "MeshFilter", "mesh": "Primitives/Box"},
                                   {"type": "MeshRenderer", "materials": [theme["ground"]],
                                    "castShadows": False},
                                   {"type": "BoxCollider"}])
        mesh_path = f"Levels/Meshes/{self.name}Road"
        road = plain("Road", components=[{"type": "MeshFilter", "mesh": mesh_path},
                                         {"type": "MeshRenderer", "materials": ["Materials/Parts"],
                                          "castShadows": False}])
        children = [ground, road]

        for x, z, radius in pools(self.path, self.width, d["theme"], d["seed"]):
            self.keep_clear.append((x, z, radius + 0.5))
        props = []
        for template, x, z, yaw in scatter_props(self.path, self.width, d["theme"], d["seed"],
                                                 self.keep_clear):
            path = f"Props/Scenery/{template}"
            if not exists(path):
                warn(f"{self.name}: no {path}; prop skipped")
                continue
            props.append(placed(path, self.next_name(template), (x, 0, z), yaw))
        # The props never move: StaticBatchRoot bakes them into a few draws on the first frame.
        children.append({"name": "Props", "components": [{"type": "StaticBatchRoot"}],
                         "children": props})
        children.append({"name": "Breakables", "children": self.breakables})
        children.append({"name": "Bounds", "children": self.bounds()})
        look = theme.get("look")
        if look:
            children.append(level_look(LOOKS[look]))
        if self.raised:
            children.append({"name": "RaisedGround", "children": self.raised})
        return {"name": "Scenery", "children": children}, road_mesh(
            self.path, self.width, d["theme"], d["seed"], self.crossings, self.climbs)

    def bounds(self):
        walls = []
        half = self.corridor_half()
        pts = self.path.points
        for i, ((ax, az), (bx, bz)) in enumerate(zip(pts, pts[1:])):
            length = math.dist((ax, az), (bx, bz))
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            fx, fz = (bx - ax) / length, (bz - az) / length
            mx, mz = (ax + bx) / 2, (az + bz) / 2
            for side, label in ((-1, "Left"), (1, "Right")):
                # Overlapping a little at the turns leaves no gap on the outside of a bend.
                at = (mx + fz * side * half, 1.5, mz - fx * side * half)
                walls.append(self.wall(f"{label}{i}", at, yaw, (0.6, 3, length + 8)))
        for i, (x, z) in enumerate(pts[1:-1] if self.closes_bends else [], start=1):
            # The outside of a bend: the two straights' walls leave a wedge open there.
            before = math.atan2(x - pts[i - 1][0], z - pts[i - 1][1])
            after = math.atan2(pts[i + 1][0] - x, pts[i + 1][1] - z)
            turn = math.atan2(math.sin(after - before), math.cos(after - before))
            if abs(turn) < math.radians(5):
                continue
            outward = -1 if turn > 0 else 1  # a right turn has its outside on the left
            mid = before + turn / 2
            fx, fz = math.sin(mid), math.cos(mid)
            reach = half / math.cos(turn / 2)
            at = (x + fz * outward * reach, 1.5, z - fx * outward * reach)
            span = 2 * half * abs(math.tan(turn / 2)) + 6
            walls.append(self.wall(f"Bend{i}", at, math.degrees(mid), (0.6, 3, r(span))))
        for label, s, dir_ in self.end_walls():
            h = self.heading(s)
            x, _, z = self.pos(s)
            x += math.sin(math.radians(h)) * dir_ * 6
            z += math.cos(math.radians(h)) * dir_ * 6
            walls.append(self.wall(label, (x, 1.5, z), h, (2 * half + 4, 3, 0.6)))
        for k, (label, at, yaw, size) in enumerate(self.walls):
            walls.append(self.wall(f"{label}{k}", (at[0], 1.5, at[2]), yaw, size))
        return walls

    def end_walls(self):
        """(name, metres along the road, -1 behind / 1 beyond) of the walls closing the road."""
        return (("Behind", 0, -1), ("Beyond", self.path.length, 1))

    @staticmethod
    def wall(name, at, yaw, size):
        return plain(name, at, yaw, layer="Obstacle",
                     components=[{"type": "BoxCollider", "size": [r(c) for c in size]}])

    # --- The whole level ---

    def build(self):
        d = self.d
        handlers = {"checkpoint": self.checkpoint, "building": self.building,
                    "upgrade": self.upgrade, "gate": self.gate, "enemies": self.enemies,
                    "breakables": self.breakable, "boss": self.boss,
                    "bandit_ambush": self.bandit_ambush, "teleport": self.teleport,
                    "truck": self.truck, "ad_place": self.ad_place, "bridge": self.bridge,
                    "climb": self.climb}
        last = -1e9
        for b in d["beats"]:
            if b["s"] < last:
                raise ValueError(f"{self.name}: beat {b['kind']} at {b['s']} is out of road order")
            last = b["s"]
            handlers[b["kind"]](b)
        for first, last in self.raised_spans:
            for b in d["beats"]:
                if b["kind"] not in ("climb", "bridge") and first <= b["s"] <= last:
                    raise ValueError(f"{self.name}: {b['kind']} at {b['s']} stands on the raised "
                                     f"road from {first} to {last}; keep it on the flat")
        helis = self.helicopters()
        # Corners of the road as plain waypoints, so the pilot follows the bends.
        for k, s in enumerate(self.path.lengths[1:-1]):
            self.waypoint(s, self.pos(s), order=-1)
        scenery, mesh = self.scenery()

        route = [rec for _, _, _, rec in sorted(self.waypoints, key=lambda w: (w[0], w[1], w[2]))]
        level = {"type": "Level", "levelType": d["type"]}
        level.update({k: v for k, v in self.lists.items()})
        level["mainBossForWin"] = self.boss_link
        level["killedBossFlag"] = self.flag_link
        level["levelStartHelicopter"] = self.start_heli
        level["levelFinishLevelFinishHelicopter"] = self.finish_heli
        level["enemiesRoot"] = "Enemies"
        upgrades = {"type": "LevelUpgradesController", "upgradesSequence": d["upgrades"]}
        # Where the debug window's "go to level" starts the currencies (none by default).
        debug = {"type": "DebugLevelBehaviour", **d.get("debugCurrencies", {})}
        children = [scenery]
        for group in GROUPS:
            children.append({"name": group, "children": self.groups[group]})
        children += helis
        children.append(level_music(d["theme"]))
        children.append({"name": "AutopilotRoute",
                         "components": [{"type": "AutopilotRoute", "waypoints": route}]})
        template = {
            "// note": f"{self.name}: {d['theme']} road, {d['type']} crowd, "
                       f"{len(self.lists['checkPoints'])} checkpoints, "
                       f"{len(self.lists['gates'])} gates. Written by tools/levels/make_levels.py "
                       f"from tools/levels/level_designs.py; edit those and run it again.",
            "root": {"name": self.name, "components": [level, upgrades, debug],
                     "children": children}}
        return template, {"// note": f"The road of {self.name}: asphalt, verges, lane marks and "
                                     f"ground patches in one part mesh. Written by "
                                     f"tools/levels/make_levels.py.",
                          "kind": "Mesh", "mergeSubMeshes": True, "parts": mesh}


def level_look(look):
    """The level's own sun and sky: enabled after the game scene's, so it wins while the level
    stands and the scene's daylight comes back with the next level."""
    return {"name": "Look", "components": [
        {"type": "Transform"},
        {"type": "RenderSettings", "ambientLight": look["ambient"], "fog": True,
         "fogColor": look["fog"], "fogStartDistance": look["fogStart"],
         "fogEndDistance": look["fogEnd"], "skyColor": look["sky"],
         "horizonColor": look["horizon"], "sun": "Scenery/Look/Sun"}],
        "children": [{"name": "Sun", "components": [
            {"type": "Transform", "localRotation": look["rotation"]},
            {"type": "Light", "color": look["sun"], "intensity": look["intensity"],
             "shadows": "Soft"}]}]}


# Each look has its own music loop (a score in content/resources/Audio/Music, written by
# tools/sounds/make_sounds.py); it fades in with the level and out when the level goes.
MUSIC_BY_THEME = {"desert": "MusicDesert", "valley": "MusicValley", "camp": "MusicCamp",
                  "pass": "MusicPass", "highway": "MusicCanyon", "snow": "MusicPass",
                  "town": "MusicCamp", "dusk": "MusicValley", "canyon": "MusicCanyon",
                  "oasis": "MusicDesert"}


def level_music(theme):
    fade = {"duration": 1.0, "isNeedIgnoreTimeScale": True}
    unit = {"inGameAudioType": "Background", "clipPath": "Audio/Music/" + MUSIC_BY_THEME[theme],
            "audioInfo": {"minVolume": 0.0, "maxVolume": 0.55, "loop": True,
                          "isRewriteSoundAnimationInfo": True,
                          "audioAnimationInfo": {"enableAudioAnimationInfo": fade,
                                                 "disableAudioAnimationInfo": fade}}}
    return {"name": "Music", "components": [
        {"type": "AudioUnitPlayer", "playOnEnable": True, "stopOnDisable": True,
         "isOnlyOneSoundLikeThis": True, "audioUnit": unit}]}


def check_economy(design):
    """Every gate payable from the buildings before it, spending all at upgrade buildings."""
    problems = []
    balance = dict.fromkeys(CURRENCIES, 0)
    default_drops = {}
    for currency, template in BUILDINGS.items():
        c = root_component(template, "ResourcesBuilding") if exists(template) else None
        if c:
            default_drops[currency] = sum(e["resourceAmount"] * e["resourcesToDrop"]
                                          for e in c["resourcesToDrop"])
    for b in design["beats"]:
        if b["kind"] == "building":
            if b.get("drop"):
                items, amount = b["drop"]
                balance[b["currency"]] += items * amount
            else:
                balance[b["currency"]] += default_drops.get(b["currency"], 0)
        elif b["kind"] == "upgrade":
            balance = dict.fromkeys(CURRENCIES, 0)
        elif b["kind"] == "bandit_ambush":
            # A player who can pay the toll may: the gates after it must still be payable.
            if balance[b["currency"]] >= b["price"]:
                balance[b["currency"]] -= b["price"]
        elif b["kind"] == "gate":
            for currency, amount in b["price"].items():
                if balance[currency] < amount:
                    problems.append(f"{design['name']}: gate at {b['s']} asks {amount} "
                                    f"{currency}, the buildings before it give {balance[currency]}")
                balance[currency] -= amount
    return problems


PREVIEWS = os.path.join(ROOT, "tools", "model_preview", "scenes")
FOV = 40


def write_preview(design):
    """A scene that shows the whole level from straight above (tools/model_preview), with a
    view box over all of it so its enemies are awake and shown."""
    path = LevelPath(design["road"])
    xs = [p[0] for p in path.points]
    zs = [p[1] for p in path.points]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    half_height = max((max(zs) - min(zs)) / 2, (max(xs) - min(xs)) / 2 * 16 / 9) + 12
    height = half_height / math.tan(math.radians(FOV / 2))
    scene = {
        "// note": f"{design['name']} from straight above, the road running up the picture. "
                   f"Written by tools/levels/make_levels.py.",
        "// frames": 20,
        "objects": [
            {"name": "Sun", "components": [
                {"type": "Transform", "localRotation": [50, -30, 0]},
                {"type": "Light", "color": "#FFF4E0", "intensity": 1.1, "shadows": "Soft"}]},
            {"name": "Look", "components": [{"type": "RenderSettings", "sun": "Sun", "fog": False}]},
            {"name": "Camera", "tag": "MainCamera", "components": [
                {"type": "Transform", "localPosition": [r(cx), r(height), r(cz)],
                 "localRotation": [90, 0, 0]},
                {"type": "Camera", "fieldOfView": FOV, "nearClipPlane": 1,
                 "farClipPlane": r(height + 20)}]},
            {"name": "ViewBox", "layer": "CameraBounds", "components": [
                {"type": "Transform", "localPosition": [r(cx), 2, r(cz)]},
                {"type": "BoxCollider", "isTrigger": True,
                 "size": [r(max(xs) - min(xs) + 80), 10, r(max(zs) - min(zs) + 80)]},
                {"type": "CameraBounds"}]},
            {"template": f"Levels/{design['name']}", "name": design["name"]},
        ]}
    with open(os.path.join(PREVIEWS, f"{design['name']}Preview.json"), "w") as f:
        compact_json.dump(scene, f)


SCENE = os.path.join(ROOT, "content", "scenes", "SampleScene.json")
REMOTE = os.path.join(ROOT, "content", "remote_config.json")


def write_level_list():
    """The level path list, in design order, into the game scene's level manager and the
    remote configuration's default. Only the list itself is rewritten: the scene file is kept
    as it is around it."""
    entries = [{"path": f"Levels/{d['name']}"} for d in LEVELS]
    with open(SCENE) as f:
        text = f.read()
    block = re.compile(r'("levelTemplatePaths"\s*:\s*\{\s*"levels"\s*:\s*)\[[^\]]*\]')
    if len(block.findall(text)) != 1:
        raise SystemExit("make_levels: SampleScene.json has no single LevelManager level list")
    listed = ",\n".join(" " * 14 + json.dumps(e) for e in entries)
    text = block.sub(lambda m: m.group(1) + "[\n" + listed + "\n            ]", text)
    with open(SCENE, "w") as f:
        f.write(text)
    with open(REMOTE) as f:
        remote = json.load(f)
    remote["pregenerated_levels"] = json.dumps({"levels": entries}, separators=(",", ":"))
    with open(REMOTE, "w") as f:
        json.dump(remote, f, indent=2)
        f.write("\n")


def write_ground_materials():
    for path, colour in GROUND_COLOURS.items():
        with open(os.path.join(RES, path + ".material.json"), "w") as f:
            f.write(json.dumps({"kind": "Material", "shader": "Lit", "color": colour}) + "\n")


def main(names):
    os.makedirs(os.path.join(OUT, "Meshes"), exist_ok=True)
    write_ground_materials()
    write_level_list()
    problems = []
    for design in LEVELS:
        if names and design["name"] not in names:
            continue
        problems += check_economy(design)
        template, mesh = Builder(design).build()
        with open(os.path.join(OUT, design["name"] + ".json"), "w") as f:
            compact_json.dump(template, f)
        with open(os.path.join(OUT, "Meshes", design["name"] + "Road.mesh.json"), "w") as f:
            compact_json.dump(mesh, f)
        write_preview(design)
        print("wrote", os.path.relpath(os.path.join(OUT, design["name"] + ".json"), ROOT))
    for p in problems:
        print("make_levels: economy:", p, file=sys.stderr)
    if warnings:
        print(f"make_levels: {len(warnings)} warnings", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
