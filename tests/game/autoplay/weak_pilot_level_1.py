#!/usr/bin/env python3
"""The weak pilot plays level 1 headless from an empty store, and its report must tell the
same story as the game's own records:

    weak_pilot_level_1.py <roadsquad> <simulated-seconds-bound>

- it finished the level, never bought an upgrade and never watched a rewarded ad (the analytics
  log has no upgrade_character and no rewarded event);
- its one report line has every field, and what it says was earned minus spent is, for each
  currency, the balance the store holds now (the store started empty);
- its units lost and wipes are counts, and the wipes match the log's player_die events.
A run that ends before the finish (a bound too short) still writes its line, marked as not
completed: that is how a wall shows. Then the switches' mistakes: an unknown pilot and a report file that cannot be written stop
the game at once with a clear message and exit status 2.
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

FIELDS = ["pilot", "level", "completed", "road_m", "simulated_s", "units_lost", "wipes",
          "earned", "spent", "upgrades", "rewarded_ads", "interstitials"]
CURRENCIES = {"money": "Money", "oil": "Oil", "steel": "Steel"}


def fail(message):
    print(f"weak pilot test: {message}", file=sys.stderr)
    sys.exit(1)


def stored(data, key):
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    db.close()
    return int(row[0]) if row else 0


def check_mistakes(game, data):
    cases = [
        (["--pilot", "lazy"], "--pilot wants one of steady, weak"),
        (["--pilot-report", os.path.join(data, "no-such-folder", "r.jsonl")],
         "--pilot-report cannot write"),
    ]
    for extra, message in cases:
        done = subprocess.run([game, "--headless", "--autoplay", "--levels", "1", "--seconds", "1",
                               "--data-dir", data] + extra, capture_output=True, text=True,
                              timeout=120)
        if done.returncode != 2 or message not in done.stderr:
            fail(f"{extra} gave exit {done.returncode} and '{done.stderr.strip()}'")


def check_wall(game, data):
    report = os.path.join(data, "wall.jsonl")
    done = subprocess.run([game, "--headless", "--autoplay", "--levels", "1", "--pilot", "weak",
                           "--seconds", "30", "--data-dir", os.path.join(data, "wall"),
                           "--pilot-report", report], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        fail(f"the bounded run exited {done.returncode}: {done.stderr.strip()}")
    with open(report) as f:
        lines = [json.loads(line) for line in f if line.strip()]
    if len(lines) != 1 or lines[0]["completed"] or lines[0]["level"] != "level_1":
        fail(f"a run cut short at 30 s wrote {lines}")
    if not 0 < lines[0]["simulated_s"] <= 30:
        fail(f"the cut-short level's time is {lines[0]['simulated_s']}")


def main():
    game, bound = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="roadsquad-weak-pilot-") as data:
        report = os.path.join(data, "report.jsonl")
        done = subprocess.run([game, "--headless", "--autoplay", "--levels", "1", "--pilot", "weak",
                               "--seconds", bound, "--data-dir", data, "--pilot-report", report],
                              capture_output=True, text=True)
        if done.returncode != 0:
            print(done.stdout, done.stderr, file=sys.stderr)
            fail(f"the game exited {done.returncode}")
        with open(report) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        if len(lines) != 1:
            fail(f"{len(lines)} report lines for one level: {lines}")
        line = lines[0]
        if list(line) != FIELDS:
            fail(f"report fields are {list(line)}")
        if line["pilot"] != "weak" or line["level"] != "level_1" or not line["completed"]:
            fail(f"the weak pilot did not finish level 1 within {bound} s: {line}")
        if not (line["road_m"] > 0 and line["simulated_s"] > 0):
            fail(f"road and time must be positive: {line}")
        if line["upgrades"] != 0 or line["rewarded_ads"] != 0:
            fail(f"the weak pilot bought upgrades or watched ads: {line}")

        with open(os.path.join(data, "analytics.jsonl")) as f:
            events = [json.loads(l) for l in f if l.strip()]
        upgrades = [e for e in events if e.get("event") == "custom"
                    and e.get("name") == "upgrade_character"]
        rewarded = [e for e in events if e.get("event") == "rewarded"]
        if upgrades or rewarded:
            fail(f"the log shows upgrades {upgrades} or rewarded ads {rewarded}")
        wipes = sum(1 for e in events if e.get("event") == "custom" and e.get("name") == "player_die")
        if line["wipes"] != wipes:
            fail(f"report says {line['wipes']} wipes, the log {wipes}")
        for short, key in CURRENCIES.items():
            earned, spent = line["earned"][short], line["spent"][short]
            if earned < 0 or spent < 0:
                fail(f"{short}: negative sums {earned} / {spent}")
            if earned - spent != stored(data, key):
                fail(f"{short}: earned {earned} - spent {spent} but the store holds "
                     f"{stored(data, key)}")
        if line["earned"]["money"] <= 0 or sum(line["spent"].values()) <= 0:
            fail(f"level 1 pays out money and takes some at its gates: {line}")
        if stored(data, "SavedLevelIndex") != 1:
            fail("the saved level index did not move on to level 2")
        check_wall(game, data)
        check_mistakes(game, data)
    print(f"weak pilot test: level 1 in {line['simulated_s']} s, {line['units_lost']} units lost, "
          f"{line['wipes']} wipes; earned {line['earned']}, spent {line['spent']}")


if __name__ == "__main__":
    main()
