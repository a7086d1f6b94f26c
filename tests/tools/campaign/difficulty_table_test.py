#!/usr/bin/env python3
"""difficulty_table.py against a stand-in game: the stand-in reads the store it is given and
answers with a report line made from it, so the table shows whether every level was played
from a store at its own index, by each pilot and seed, and whether a level not finished is
marked as a wall. Mistakes in the tool's switches stop it with a message.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "campaign", "difficulty_table.py")

# Plays "level N" from the store's index: road 100*N metres, time 10*N (+1 for the weak
# pilot, +seed/100); the weak pilot never finishes level 3.
STAND_IN = r'''#!/usr/bin/env python3
import json, sqlite3, sys
args = sys.argv[1:]
value = lambda name: args[args.index(name) + 1]
folder = value("--data-dir")
index = sqlite3.connect(folder + "/prefs.sqlite3").execute(
    "SELECT value FROM prefs WHERE key = 'SavedLevelIndex'").fetchone()[0]
n, pilot, seed = int(index) + 1, value("--pilot"), int(value("--seed"))
assert value("--levels") == "1" and "--headless" in args and "--autoplay" in args
line = {"pilot": pilot, "level": "level_%d" % n, "completed": not (pilot == "weak" and n == 3),
        "road_m": 100.0 * n, "simulated_s": 10.0 * n + (pilot == "weak") + seed / 100,
        "units_lost": n, "wipes": 1 if pilot == "weak" else 0,
        "earned": {"money": 7 * n, "oil": 2, "steel": 0}, "spent": {"money": 5, "oil": 0, "steel": 0},
        "upgrades": 0 if pilot == "weak" else 2, "rewarded_ads": 0, "interstitials": 1}
open(value("--pilot-report"), "w").write(json.dumps(line) + "\n")
'''


class DifficultyTableTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="roadsquad-difficulty-test-")
        self.dir = self.work.name
        self.game = os.path.join(self.dir, "game")
        with open(self.game, "w") as f:
            f.write(STAND_IN)
        os.chmod(self.game, 0o755)
        self.content = os.path.join(self.dir, "content")
        os.makedirs(self.content)
        levels = {"levels": [{"path": f"Levels/Level{i}"} for i in (1, 2, 3)]}
        with open(os.path.join(self.content, "remote_config.json"), "w") as f:
            json.dump({"pregenerated_levels": json.dumps(levels)}, f)
        self.out = os.path.join(self.dir, "difficulty.md")

    def tearDown(self):
        self.work.cleanup()

    def run_tool(self, *extra):
        return subprocess.run([sys.executable, TOOL, "--game", self.game, "--content", self.content,
                               "--out", self.out, "--jobs", "2", *extra],
                              capture_output=True, text=True, timeout=300)

    def test_every_level_from_its_own_index_by_both_pilots(self):
        done = self.run_tool("--seeds", "1", "2")
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.out) as f:
            text = f.read()
        for n in (1, 2, 3):
            self.assertIn(f"## Level {n}: Levels/Level{n}", text)
            for seed in (1, 2):
                self.assertIn(f"| steady (seed {seed}) | {100 * n} | {10 * n} | {n} | 0 | "
                              f"{7 * n} / 2 / 0 | 5 / 0 / 0 | 2 | 0 |", text)
        self.assertIn("| weak (seed 1) | 200 | 21 | 2 | 1 |", text)
        self.assertIn("| weak (seed 2) | 300 | wall (not done in 31) |", text)
        self.assertIn("| 3 Levels/Level3 | 300 | 30, 30 | wall, wall |", text)
        self.assertIn("Walls (a level a pilot did not finish within the bound): "
                      "level 3 for the weak pilot.", text)
        self.assertIn("tools/campaign/difficulty_table.py", text)

    def test_a_level_choice_and_the_mistakes(self):
        done = self.run_tool("--levels", "2", "--pilots", "weak")
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.out) as f:
            text = f.read()
        self.assertIn("## Level 2", text)
        self.assertNotIn("## Level 1", text)
        self.assertNotIn("steady (seed", text)
        self.assertIn("did not finish within the bound): none.", text)
        for extra, message in [(("--levels", "4"), "outside the 3 levels"),
                               (("--levels", "two"), "--levels wants numbers"),
                               (("--game", os.path.join(self.dir, "none")), "no game at")]:
            done = self.run_tool(*extra)
            self.assertEqual(done.returncode, 2, done.stderr)
            self.assertIn(message, done.stderr)

    def test_a_game_that_hangs_is_stopped_and_reported(self):
        with open(self.game, "w") as f:
            f.write("#!/bin/sh\nexec sleep 60\n")
        done = self.run_tool("--levels", "1", "--pilots", "weak", "--real-limit", "1")
        self.assertEqual(done.returncode, 1)
        with open(self.out) as f:
            self.assertIn("failed: no end within 1 s of real time", f.read())

    def test_a_game_that_fails_is_reported_not_hidden(self):
        with open(self.game, "w") as f:
            f.write("#!/bin/sh\necho 'roadsquad: broken' >&2\nexit 3\n")
        done = self.run_tool("--levels", "1", "--pilots", "weak")
        self.assertEqual(done.returncode, 1)
        with open(self.out) as f:
            self.assertIn("failed: exit 3: roadsquad: broken", f.read())


if __name__ == "__main__":
    unittest.main()
