#!/usr/bin/env python3
"""make_levels.py's rules for the later levels' roads: what it refuses to build (a bridge or a
climb off a straight, anything standing on a raised stretch, a group behind the crowd that is
no ambush), where a group dropping in behind the crowd is set off and fought, what a climb
gives the game (its surface on the RaisedGround layer, walls along its edges), and that writing
the level list changes nothing else in the game scene.
"""
import json
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

import make_levels  # noqa: E402
from level_designs import BEHIND_LEAD, INFANTRY_UPGRADES, LEVELS  # noqa: E402


def design(beats, road=((0, -10), (0, 110), (30, 170), (30, 300))):
    """A small infantry level: a straight, a bend from 120 m to 187 m, a straight to 317 m."""
    return dict(name="TestLevel", type="Default", theme="desert", seed=1, width=8, road=list(road),
                upgrades=INFANTRY_UPGRADES,
                beats=[dict(kind="checkpoint", s=8)] + beats +
                      [dict(kind="boss", s=270, zone=(250, 300), chests=[])],
                finish=300)


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def route(template):
    for c in find(template["root"], "AutopilotRoute")["components"]:
        if c["type"] == "AutopilotRoute":
            return c["waypoints"]


class RefusedRoadsTest(unittest.TestCase):
    def test_the_builder_refuses_what_the_game_cannot_play(self):
        cases = [
            ("a bridge across the bend", [dict(kind="bridge", s=110, to=130)], "not on a straight"),
            ("a climb across the bend", [dict(kind="climb", s=100, to=150, height=2)],
             "not on a straight"),
            ("a gate on a climb", [dict(kind="climb", s=20, to=80, height=2),
                                   dict(kind="gate", s=50, price={"Money": 10})],
             "stands on the raised road"),
            ("a building on a raised bridge's ramp",
             [dict(kind="building", s=196, currency="Money", side=1),
              dict(kind="bridge", s=205, to=220, rise=1.5, ramp=10)],
             "stands on the raised road"),
            ("a group behind the crowd that never drops in",
             [dict(kind="enemies", s=40, units=[("Bandit", 40, 0)], behind=True)],
             "only an ambush group"),
        ]
        for label, beats, why in cases:
            with self.subTest(label):
                with self.assertRaises(ValueError) as raised:
                    make_levels.Builder(design(beats)).build()
                self.assertIn(why, str(raised.exception))


class BehindTheCrowdTest(unittest.TestCase):
    def test_the_group_drops_in_once_the_leader_is_past_it_and_is_fought_there(self):
        beats = [dict(kind="enemies", s=40, units=[("Bandit", 40, -2), ("Kamikaze", 42, 2)],
                      ambush=True, behind=True)]
        template, _ = make_levels.Builder(design(beats)).build()
        trigger = find(template["root"], "AmbushTrigger0")
        z = trigger["components"][0]["localPosition"][2]
        # Road s runs along +z from z = -10: the trigger stands BEHIND_LEAD past the last unit.
        self.assertAlmostEqual(z + 10, 42 + BEHIND_LEAD, delta=1.01)
        fights = [w for w in route(template) if w.get("waitFor") == "EnemiesCleared"]
        self.assertEqual(len(fights), 1)
        stand = fights[0]["position"][2] + 10
        self.assertGreater(stand, 42 + BEHIND_LEAD)
        # From there every unit of the group is within the fight's reach.
        self.assertGreaterEqual(fights[0]["reach"], stand - 40)


class ClimbTest(unittest.TestCase):
    def test_a_climb_is_a_raised_surface_with_walls_along_it(self):
        template, mesh = make_levels.Builder(design(
            [dict(kind="climb", s=20, to=80, height=2.5, ramp=15)])).build()
        climb = find(template["root"], "Climb0")
        self.assertEqual(climb["layer"], "RaisedGround")
        types = [c["type"] for c in climb["components"]]
        self.assertIn("RaisedGround", types)
        collider = next(c for c in climb["components"] if c["type"] == "MeshCollider")
        heights = sorted({v[1] for v in collider["vertices"]})
        self.assertEqual(heights, [0.0, 2.5])
        self.assertEqual(len(collider["indices"]) % 3, 0)
        self.assertTrue(all(0 <= i < len(collider["vertices"]) for i in collider["indices"]))
        edges = [w for w in find(template["root"], "Bounds")["children"]
                 if w["name"].startswith("ClimbEdge")]
        self.assertEqual(len(edges), 2)
        # The slabs to see reach the crest's height.
        top = max(p["position"][1] for p in mesh["parts"])
        self.assertGreater(top, 2.4)


class BendTest(unittest.TestCase):
    def test_the_outside_of_every_bend_is_walled(self):
        # The road turns right at (0, 110) and left at (30, 170): the outsides are the left
        # (west) of the first corner and the right (east) of the second.
        template, _ = make_levels.Builder(design([])).build()
        walls = {w["name"]: w for w in find(template["root"], "Bounds")["children"]}
        first = walls["Bend1"]["components"][0]["localPosition"]
        second = walls["Bend2"]["components"][0]["localPosition"]
        corridor = 4 + make_levels.CORRIDOR
        self.assertLess(first[0], -corridor + 2)
        self.assertGreater(second[0], 30 + corridor - 2)


class LevelListTest(unittest.TestCase):
    def test_writing_the_list_changes_only_the_list(self):
        with tempfile.TemporaryDirectory() as work:
            scene = os.path.join(work, "SampleScene.json")
            remote = os.path.join(work, "remote_config.json")
            shutil.copy(make_levels.SCENE, scene)
            shutil.copy(make_levels.REMOTE, remote)
            with open(scene) as f:
                before = json.load(f)
            saved = make_levels.SCENE, make_levels.REMOTE
            make_levels.SCENE, make_levels.REMOTE = scene, remote
            try:
                make_levels.write_level_list()
            finally:
                make_levels.SCENE, make_levels.REMOTE = saved
            with open(scene) as f:
                after = json.load(f)
            with open(remote) as f:
                listed = json.loads(json.load(f)["pregenerated_levels"])["levels"]
        want = [{"path": f"Levels/{d['name']}"} for d in LEVELS]
        self.assertEqual(listed, want)

        def strip(doc):
            for obj in doc["objects"]:
                for c in obj.get("components", []):
                    if c.get("type") == "LevelManager":
                        found = c["levelTemplatePaths"]["levels"]
                        c["levelTemplatePaths"]["levels"] = []
                        return found
        self.assertEqual(strip(after), want)
        strip(before)
        self.assertEqual(after, before)


if __name__ == "__main__":
    unittest.main()
