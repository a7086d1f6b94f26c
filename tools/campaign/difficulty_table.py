#!/usr/bin/env python3
"""Plays every level of the campaign with both autopilots and writes docs/difficulty.md: per
level the road's length, the simulated time to finish, units lost, crowd wipes, currencies
earned and spent, upgrades bought and ads watched, for the steady pilot (waits out fights,
buys upgrades, watches ads) and the weak pilot (a new player who never watches an ad).

    tools/campaign/difficulty_table.py                      # every level, seed 1, 4 at a time
    tools/campaign/difficulty_table.py --levels 1-5 --seeds 1 2
    tools/campaign/difficulty_table.py --levels 6,7 --out /tmp/d.md --bound 1200

Each level is played on its own, headless, from a fresh store that holds only that level's
index (no currency, no upgrades), so the levels run side by side in a pool of processes. A level
a pilot does not finish within --bound simulated seconds is marked as a wall. It needs the
release build of the game (cmake --build --preset release --target roadsquad).
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import platform
import re
import shlex
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GAME = os.path.join(ROOT, "build", "release", "app", "roadsquad")
OUT = os.path.join(ROOT, "docs", "difficulty.md")
PILOTS = ("steady", "weak")
CURRENCIES = ("money", "oil", "steel")


def level_paths(content):
    """The level path list as the game reads it: the remote configuration's, else the scene's."""
    remote = os.path.join(content, "remote_config.json")
    try:
        with open(remote) as f:
            text = json.load(f).get("pregenerated_levels", "")
        levels = json.loads(text).get("levels", []) if text else []
        paths = [entry["path"] for entry in levels if entry.get("path")]
        if paths:
            return paths
    except (OSError, ValueError, AttributeError, KeyError, TypeError):
        pass
    with open(os.path.join(content, "scenes", "SampleScene.json")) as f:
        scene = json.load(f)
    found = []

    def walk(node):
        if isinstance(node, dict):
            if "levelTemplatePaths" in node and not found:
                found.extend(e["path"] for e in node["levelTemplatePaths"].get("levels", []))
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(scene)
    return found


def parse_levels(text, count):
    """'1-5,8' -> [1, 2, 3, 4, 5, 8]; numbers count from 1 and must be in the list."""
    chosen = []
    for part in text.split(","):
        m = re.fullmatch(r"\s*(\d+)\s*(?:-\s*(\d+)\s*)?", part)
        if not m:
            raise ValueError(f"--levels wants numbers and ranges such as 1-5,8, got '{text}'")
        first, last = int(m.group(1)), int(m.group(2) or m.group(1))
        if first < 1 or last > count or first > last:
            raise ValueError(f"--levels {part.strip()} is outside the {count} levels of the list")
        chosen.extend(range(first, last + 1))
    return sorted(set(chosen))


def store_at(folder, index):
    """A fresh player store whose only value is the saved level index."""
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
               "CHECK (type IN ('int','float','string')), value)")
    db.execute("INSERT INTO prefs VALUES ('SavedLevelIndex', 'int', ?)", (index,))
    db.commit()
    db.close()


def command_for(game, pilot, seed, bound, folder):
    return [game, "--headless", "--autoplay", "--levels", "1", "--pilot", pilot,
            "--seed", str(seed), "--seconds", str(bound), "--data-dir", folder,
            "--pilot-report", os.path.join(folder, "report.jsonl")]


def play(job):
    """One level by one pilot with one seed: its report line, or why there is none."""
    game, level, pilot, seed, bound, real_limit = job
    with tempfile.TemporaryDirectory(prefix=f"roadsquad-difficulty-{level}-{pilot}-") as folder:
        store_at(folder, level - 1)
        command = command_for(game, pilot, seed, bound, folder)
        result = {"level_number": level, "pilot": pilot, "seed": seed}
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=real_limit)
        except subprocess.TimeoutExpired:
            # A hang guard only: the simulated bound ends a slow level long before this.
            result["error"] = f"no end within {real_limit:.0f} s of real time"
            return result
        if done.returncode != 0:
            tail = (done.stderr or done.stdout).strip().splitlines()[-3:]
            result["error"] = f"exit {done.returncode}: " + " / ".join(tail)
            return result
        try:
            with open(os.path.join(folder, "report.jsonl")) as f:
                lines = [json.loads(line) for line in f if line.strip()]
        except (OSError, ValueError) as e:
            result["error"] = f"unreadable report: {e}"
            return result
        if not lines:
            result["error"] = "the level never began within the bound"
            return result
        result.update(lines[0])
        return result


def cell_currencies(amounts):
    return " / ".join(str(amounts.get(c, 0)) for c in CURRENCIES)


def row(result):
    pilot = f"{result['pilot']} (seed {result['seed']})"
    if "error" in result:
        return f"| {pilot} | failed: {result['error']} | | | | | | | |"
    finished = f"{result['simulated_s']:.0f}" if result["completed"] else \
        f"wall (not done in {result['simulated_s']:.0f})"
    return (f"| {pilot} | {result['road_m']:.0f} | {finished} | {result['units_lost']} | "
            f"{result['wipes']} | {cell_currencies(result['earned'])} | "
            f"{cell_currencies(result['spent'])} | {result['upgrades']} | {result['rewarded_ads']} |")


def machine():
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} processors, {platform.system()} {platform.release()}"


def write_table(out, results, paths, levels, command_line, example):
    by_level = {}
    for r in results:
        by_level.setdefault(r["level_number"], []).append(r)
    lines = [
        "# How hard each level is",
        "",
        "Written by `tools/campaign/difficulty_table.py`; do not edit by hand. Each level is played",
        "headless from a fresh store holding only its index (no currency, no upgrades) by the",
        "steady pilot (waits out every fight, buys the upgrades its currency pays for, watches every",
        "ad it is offered) and the weak pilot (a new player: walks on through enemy groups, never",
        "buys an upgrade, never watches an ad). Times are simulated seconds; \"wall\" is a level the",
        "pilot did not finish within the bound. Currencies are Money / Oil / Steel; \"wipes\" are the",
        "times the whole crowd fell and started again at its checkpoint.",
        "",
        "## The curve",
        "",
        "| level | road (m) | " + " | ".join(f"{p} time (s)" for p in PILOTS) + " | "
        + " | ".join(f"{p} wipes" for p in PILOTS) + " |",
        "|---|---|" + "---|" * (2 * len(PILOTS)),
    ]
    for level in levels:
        rs = by_level.get(level, [])
        road = next((r["road_m"] for r in rs if "road_m" in r), 0)
        times, wipes = [], []
        for p in PILOTS:
            mine = [r for r in rs if r["pilot"] == p]
            times.append(", ".join(
                "failed" if "error" in r else
                (f"{r['simulated_s']:.0f}" if r["completed"] else "wall") for r in mine))
            wipes.append(", ".join(str(r.get("wipes", "-")) for r in mine))
        lines.append(f"| {level} {paths[level - 1]} | {road:.0f} | " + " | ".join(times) + " | "
                     + " | ".join(wipes) + " |")
    walls = sorted({(r["level_number"], r["pilot"]) for r in results
                    if "error" not in r and not r["completed"]})
    lines += ["", "Walls (a level a pilot did not finish within the bound): " + (
        ", ".join(f"level {level} for the {pilot} pilot" for level, pilot in walls)
        if walls else "none") + "."]
    for level in levels:
        lines += ["", f"## Level {level}: {paths[level - 1]}", "",
                  "| pilot | road (m) | time (s) | units lost | wipes | earned | spent | upgrades | ads |",
                  "|---|---|---|---|---|---|---|---|---|"]
        for r in sorted(by_level.get(level, []), key=lambda r: (PILOTS.index(r["pilot"]), r["seed"])):
            lines.append(row(r))
    lines += ["", "## How this was made", "",
              f"- {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC on {machine()}",
              f"- `{command_line}`",
              f"- each level: `{example}`", ""]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w") as f:
        f.write("\n".join(lines))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=GAME, help="the roadsquad executable (release build)")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"),
                        help="where the level path list is read from")
    parser.add_argument("--levels", default="", help="which levels, e.g. 1-5,8 (default: all)")
    parser.add_argument("--seeds", type=int, nargs="+", default=[1], help="seeds to play with")
    parser.add_argument("--pilots", nargs="+", default=list(PILOTS), choices=PILOTS)
    parser.add_argument("--bound", type=float, default=1500,
                        help="simulated seconds a level may take before it counts as a wall")
    parser.add_argument("--jobs", type=int, default=4, help="levels played at once")
    parser.add_argument("--real-limit", type=float, default=1800,
                        help="real seconds after which a stuck game is stopped (a hang guard)")
    parser.add_argument("--out", default=OUT, help="the markdown file to write")
    args = parser.parse_args(argv)
    if not os.access(args.game, os.X_OK):
        parser.error(f"no game at {args.game} (build it: cmake --build --preset release "
                     "--target roadsquad)")
    if args.jobs < 1 or args.bound <= 0 or args.real_limit <= 0:
        parser.error("--jobs, --bound and --real-limit want positive numbers")
    try:
        paths = level_paths(args.content)
    except (OSError, ValueError) as e:
        parser.error(f"cannot read the level path list under {args.content}: {e}")
    if not paths:
        parser.error(f"no level path list under {args.content}")
    try:
        levels = parse_levels(args.levels, len(paths)) if args.levels else list(
            range(1, len(paths) + 1))
    except ValueError as e:
        parser.error(str(e))
    jobs = [(args.game, level, pilot, seed, args.bound, args.real_limit)
            for level in levels for pilot in args.pilots for seed in args.seeds]
    results = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        for result in pool.map(play, jobs):
            results.append(result)
            status = result.get("error") or (
                f"{result['simulated_s']:.0f} s" if result["completed"] else "wall")
            print(f"level {result['level_number']} {result['pilot']} seed {result['seed']}: {status}",
                  flush=True)
    command_line = " ".join(shlex.quote(a) for a in
                            ["tools/campaign/difficulty_table.py"] + (argv or sys.argv[1:]))
    example = " ".join(shlex.quote(a) for a in
                       command_for(os.path.relpath(args.game, ROOT), "weak", args.seeds[0],
                                   args.bound, "DIR"))
    write_table(args.out, results, paths, levels, command_line, example)
    print(f"wrote {os.path.relpath(args.out)}")
    return 0 if all("error" not in r for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
