#!/usr/bin/env python3
"""Measures the game and writes docs/performance.md: every figure with the command that made it,
the machine and the date.

    tools/performance/measure.py                 # uses build/release
    tools/performance/measure.py --build DIR     # another build folder

It needs the release build of the game and of the arena benchmark
(cmake --build --preset release --target roadsquad bench_arena_fight), xvfb-run for the
windowed start-up, and strip and /usr/bin/time from binutils and time. The game runs on the
content as it ships: the packed copy the build puts in <build>/content. The size figures are of
what a player gets: the player's build (cmake --build --preset ship: no team tools), stripped,
and its packed content, falling back to the measured build when there is no ship build; and of
the browser build in build/web/ when there is one (scripts/build-web). Timings on a shared
machine are noisy: the start-up figures are medians of several runs, the benchmark reports its
own repetitions, and each level's speed is its simulated time over its real time.
"""
import argparse
import datetime
import glob
import gzip
import json
import os
import platform
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "docs", "performance.md")
WINDOW = "-screen 0 1080x1920x24"
# The switches that make the game read the packed content; set by main().
SHIPPED = []


def run(command, **kw):
    return subprocess.run(command, capture_output=True, text=True, cwd=ROOT, **kw)


def shown(command):
    return " ".join(c if re.fullmatch(r"[\w./=:,+-]+", c) else f"'{c}'" for c in command)


def machine():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as f:
            kib = int(f.readline().split()[1])
            memory = f", {kib / 1048576:.0f} GiB memory"
    except (OSError, ValueError, IndexError):
        pass
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else 0.0
    return (f"{model}, {os.cpu_count()} processors{memory}, {platform.system()} "
            f"{platform.release()}; load average {load:.1f} when the run began")


def run_benchmark(command):
    """Runs a benchmark program with its report written to a file (programs may log on stdout);
    the report, or None and what the program said."""
    out = os.path.join(tempfile.mkdtemp(prefix="roadsquad-perf-"), "report.json")
    result = run(command + [f"--benchmark_out={out}", "--benchmark_out_format=json"])
    try:
        with open(out) as f:
            return json.load(f), ""
    except (OSError, json.JSONDecodeError):
        return None, (result.stdout + result.stderr).strip()[-400:]
    finally:
        shutil.rmtree(os.path.dirname(out), ignore_errors=True)


def arena(bench):
    command = [bench, "--benchmark_min_time=1"]
    rows = []
    report, error = run_benchmark(command)
    if report is None:
        return command, rows, error
    for b in report.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        side = int(b["name"].split("/")[1])
        rows.append({"side": side, "real": b["real_time"], "cpu": b["cpu_time"],
                     "sim": b.get("sim_ms", 0), "physics": b.get("physics_ms", 0),
                     "game": b.get("game_ms", 0), "bullets": b.get("bullets", 0)})
    return command, rows, ""


STATS_LINE = re.compile(r"^\s+(game code|physics|animation|UI|render submit|other engine work|"
                        r"whole frame)\s+([\d.]+) ms\s+([\d.]+) ms")
DRAWS = re.compile(r"draw calls: median (\d+), most (\d+) \(shadow pass: median (\d+)\)")
AUTOPLAY = re.compile(r"autoplay: (\S+) ([\d.]+) s simulated, ([\d.]+) s real, (\d+) deaths")


def parse_stats(text):
    stats = {}
    for line in text.splitlines():
        if m := STATS_LINE.match(line):
            stats[m.group(1)] = (float(m.group(2)), float(m.group(3)))
        if m := DRAWS.search(line):
            stats["draws"] = tuple(int(g) for g in m.groups())
    return stats


def levels(game, count):
    """Each level twice from the same save: once plain for its speed (headless draws nothing
    then), once with --stats for the phases and draw calls (which makes it draw)."""
    rows = []
    data = tempfile.mkdtemp(prefix="roadsquad-perf-")
    plain = tempfile.mkdtemp(prefix="roadsquad-perf-plain-")
    command = [game, "--headless", "--autoplay", "--levels", "1", "--data-dir", "DIR"] + SHIPPED
    stats_command = command + ["--stats"]
    # Bonus levels come between the levels, so play until every level of the list was played.
    for _ in range(2 * count):
        if sum(1 for r in rows if not r["level"].startswith("bonus_")) >= count:
            break
        shutil.rmtree(plain, ignore_errors=True)
        shutil.copytree(data, plain)
        started = time.monotonic()
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        result = run([plain if c == "DIR" else c for c in command])
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        wall = time.monotonic() - started
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        m = AUTOPLAY.search(result.stdout)
        if not m:
            rows.append({"level": "?", "error": (result.stdout + result.stderr).strip()[-300:]})
            break
        with_stats = run([data if c == "DIR" else c for c in stats_command])
        replayed = AUTOPLAY.search(with_stats.stdout)
        if not replayed or replayed.group(1) != m.group(1):
            rows.append({"level": m.group(1), "error": "the level replayed with --stats did not "
                         "finish the same way: " + (with_stats.stdout + with_stats.stderr).strip()[-300:]})
            break
        rows.append({"level": m.group(1), "simulated": float(m.group(2)),
                     "real": float(m.group(3)), "deaths": int(m.group(4)), "wall": wall,
                     "cpu": cpu,
                     "stats": parse_stats(with_stats.stdout)})
    shutil.rmtree(data, ignore_errors=True)
    shutil.rmtree(plain, ignore_errors=True)
    return command, rows


def arena_frame(game):
    data = tempfile.mkdtemp(prefix="roadsquad-perf-")
    command = [game, "--headless", "--scene", "arena", "--arena", "200x200", "--seconds", "4",
               "--stats", "--data-dir", "DIR"] + SHIPPED
    result = run([data if c == "DIR" else c for c in command])
    shutil.rmtree(data, ignore_errors=True)
    return command, parse_stats(result.stdout)


def other_benchmarks(build):
    """Every other benchmark program of the build, each benchmark's time per iteration."""
    rows = []
    for program in sorted(glob.glob(os.path.join(build, "bench", "bench_*"))):
        name = os.path.basename(program)
        if name == "bench_arena_fight" or not os.access(program, os.X_OK):
            continue
        command = [program, "--benchmark_min_time=0.5"]
        report, _ = run_benchmark(command)
        if report is None:
            rows.append((command, "(did not run)", "failed", "", name))
            continue
        for b in report.get("benchmarks", []):
            if b.get("run_type", "iteration") == "iteration":
                unit = b.get("time_unit", "ns")
                rows.append((command, b["name"], f"{b['cpu_time']:.3g} {unit}",
                             f"{b['real_time']:.3g} {unit}", name))
    return rows


def folder_bytes(folder):
    return sum(os.path.getsize(p) for p in glob.glob(os.path.join(folder, "**", "*"), recursive=True)
               if os.path.isfile(p))


def sizes(build):
    """What a player gets: the ship build's executable, stripped, and its packed content."""
    ship = os.path.join(ROOT, "build", "ship")
    measured = ship if os.access(os.path.join(ship, "app", "roadsquad"), os.X_OK) else build
    game = os.path.join(measured, "app", "roadsquad")
    stripped = os.path.join(tempfile.mkdtemp(prefix="roadsquad-perf-"), "roadsquad")
    strip = ["strip", "-o", stripped, game]
    run(strip)
    binary = os.path.getsize(stripped) if os.path.exists(stripped) else 0
    packed = os.path.join(measured, "content")
    content = folder_bytes(packed if os.path.isdir(packed) else os.path.join(ROOT, "content"))
    shutil.rmtree(os.path.dirname(stripped), ignore_errors=True)
    return strip, binary, content, measured


def web_sizes():
    """The browser build's files: bytes and gzip -9 bytes each, or [] without a web build."""
    web = os.path.join(ROOT, "build", "web")
    rows = []
    for name in ("index.html", "roadsquad.js", "roadsquad.wasm", "roadsquad.data"):
        path = os.path.join(web, name)
        if not os.path.isfile(path):
            return []
        with open(path, "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, compresslevel=9, mtime=0))))
    return rows


def first_frame(game, windowed, runs):
    data = tempfile.mkdtemp(prefix="roadsquad-perf-")
    command = ["/usr/bin/time", "-f", "%e", game, "--frames", "1", "--data-dir", "DIR"] + SHIPPED
    if windowed:
        command = ["xvfb-run", "-a", "-s", WINDOW] + command
    else:
        command.insert(4, "--headless")
    times = []
    for _ in range(runs):
        result = run([data if c == "DIR" else c for c in command])
        lines = [line for line in result.stderr.strip().splitlines() if re.fullmatch(r"[\d.]+", line)]
        if lines:
            times.append(float(lines[-1]))
    shutil.rmtree(data, ignore_errors=True)
    return command, (statistics.median(times) if times else None), len(times)


def peak_memory(game):
    data = tempfile.mkdtemp(prefix="roadsquad-perf-")
    command = ["/usr/bin/time", "-v", game, "--headless", "--autoplay", "--levels", "1",
               "--data-dir", "DIR"] + SHIPPED
    result = run([data if c == "DIR" else c for c in command])
    shutil.rmtree(data, ignore_errors=True)
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
    return command, (int(m.group(1)) if m else None)


def relative(command, build):
    return shown([c.replace(ROOT + os.sep, "") for c in command]).replace("DIR", "$(mktemp -d)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    packed = os.path.join(build, "content")
    if os.path.isfile(os.path.join(packed, "project_settings.json")):
        SHIPPED.extend(["--content-dir", packed])
    game = os.path.join(build, "app", "roadsquad")
    bench = os.path.join(build, "bench", "bench_arena_fight")
    for needed in (game, bench):
        if not os.access(needed, os.X_OK):
            print(f"measure: {needed} is missing; build the release preset first", file=sys.stderr)
            return 2
    level_count = len(glob.glob(os.path.join(ROOT, "content", "resources", "Levels", "Level*.json")))
    date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    commit = run(["git", "rev-parse", "--short", "HEAD"]).stdout.strip() or "unknown"
    where = machine()
    print("measure: arena benchmark ...", file=sys.stderr)
    bench_command, arena_rows, bench_error = arena(bench)
    print("measure: arena frame ...", file=sys.stderr)
    arena_command, arena_stats = arena_frame(game)
    print("measure: levels ...", file=sys.stderr)
    level_command, level_rows = levels(game, level_count)
    print("measure: the other benchmarks ...", file=sys.stderr)
    other_rows = other_benchmarks(build)
    print("measure: sizes, start-up, memory ...", file=sys.stderr)
    strip_command, binary, content, size_build = sizes(build)
    web_rows = web_sizes()
    headless_command, headless_start, headless_runs = first_frame(game, False, 5)
    windowed_command, windowed_start, windowed_runs = first_frame(game, True, 3)
    memory_command, peak = peak_memory(game)

    out = []
    w = out.append
    w("# Performance\n")
    w(f"Measured {date} at commit `{commit}` on {where}, by `tools/performance/measure.py` "
      "(run it again to refresh this page). The machine is shared, so figures move by some "
      "percent from run to run.\n")
    w("| figure | goal | measured |\n|---|---|---|")
    by_side = {r["side"]: r for r in arena_rows}
    if 200 in by_side:
        w(f"| arena 200 × 200, simulation per physics step | ≤ 2 ms | {by_side[200]['sim']:.2f} ms "
          f"(whole frame {by_side[200]['cpu']:.2f} ms) |")
    if level_rows and all("simulated" in r for r in level_rows):
        slowest = min(r["simulated"] / max(r["real"], 0.05) for r in level_rows)
        slowest_cpu = min(r["simulated"] / max(r["cpu"], 0.01) for r in level_rows)
        w(f"| slowest level headless, autopilot, times real time | ≥ 300× | {slowest:.0f}× "
          f"({slowest_cpu:.0f}× by processor time) |")
        busiest = max(level_rows, key=lambda r: r["stats"].get("game code", (0, 0))[0])
        w(f"| median frame of game code, busiest level ({busiest['level']}) | well under 0.1 ms | "
          f"{busiest['stats'].get('game code', (0, 0))[0]:.4f} ms |")
        # The goal holds for every frame, so the headline is the busiest frame of any level.
        worst = max(r["stats"].get("draws", (0, 0, 0))[0] for r in level_rows)
        most = max(r["stats"].get("draws", (0, 0, 0))[1] for r in level_rows)
        w(f"| draw calls per frame, busiest frame of any level | ≤ 60 | {most} "
          f"(median of the worst level {worst}) |")
    if arena_stats.get("draws"):
        w(f"| draw calls per frame, arena with 200 units a side | ≤ 60 | "
          f"{arena_stats['draws'][1]} at most (median {arena_stats['draws'][0]}) |")
    w(f"| stripped executable + content | ≤ 5 MB | {(binary + content) / 1e6:.2f} MB |")
    if web_rows:
        w(f"| browser build, uncompressed | ≤ 6 MB | {sum(r[1] for r in web_rows) / 1e6:.2f} MB |")
        w(f"| browser build, gzip | ≤ 2.5 MB | {sum(r[2] for r in web_rows) / 1e6:.2f} MB |")
    w("")

    w("## Arena fight, one physics step\n")
    w(f"`{relative(bench_command, build)} --benchmark_out=FILE --benchmark_out_format=json`\n")
    if bench_error:
        w(f"The benchmark failed: `{bench_error}`\n")
    w("| units a side | simulation ms per step | physics | game code | whole frame ms (CPU) | "
      "whole frame ms (wall) | bullets in flight | simulation ms per unit |")
    w("|---|---|---|---|---|---|---|---|")
    for r in arena_rows:
        w(f"| {r['side']} | {r['sim']:.2f} | {r['physics']:.2f} | {r['game']:.2f} | "
          f"{r['cpu']:.2f} | {r['real']:.2f} | {r['bullets']:.0f} | "
          f"{r['sim'] / (2 * r['side']):.4f} |")
    w("\nEach iteration is one engine frame holding one 20 ms physics step of the whole fight "
      "(both sides shooting, nobody falling). The simulation is the frame's game code and physics "
      "phases (the benchmark's `sim_ms`, `physics_ms` and `game_ms` counters, from the frame "
      "profile `--stats` prints); the whole frame adds drawing to the null device, the UI and "
      "animation. The last column is the simulation's cost per unit on the field, which stays "
      "about flat when the growth is linear.\n")

    w("## Arena frame by phase, 200 a side\n")
    w(f"`{relative(arena_command, build)}`\n")
    w(phase_table(arena_stats))

    w("## Shipped levels, headless with the autopilot\n")
    w(f"`{relative(level_command, build)}`, once per level with the same save folder (each run "
      "plays the next level); the phases and draw calls come from the same level played again "
      "from a copy of that save with `--stats`, which makes a headless run draw. Speed is the level's simulated time over its real time, as the "
      "game reports it; on a busy machine the real time waits for a processor, so the speed by "
      "the process's processor time (start-up included) is given too.\n")
    w("| level | simulated s | real s | speed | processor s | speed by processor time | deaths | "
      "game code (median) | whole frame (median) | draw calls (median / most / shadow) |")
    w("|---|---|---|---|---|---|---|---|---|---|")
    for r in level_rows:
        if "error" in r:
            w(f"| {r['level']} | failed: {r['error']} |||||||||")
            continue
        s = r["stats"]
        draws = s.get("draws", (0, 0, 0))
        w(f"| {r['level']} | {r['simulated']:.1f} | {r['real']:.1f} | "
          f"{r['simulated'] / max(r['real'], 0.05):.0f}× | {r['cpu']:.2f} | "
          f"{r['simulated'] / max(r['cpu'], 0.01):.0f}× | {r['deaths']} | "
          f"{s.get('game code', (0, 0))[0]:.4f} ms | {s.get('whole frame', (0, 0))[0]:.4f} ms | "
          f"{draws[0]} / {draws[1]} / {draws[2]} |")
    w("")

    w("## The other benchmarks\n")
    w("Each program of `bench/` that is built, as "
      "`build/release/bench/bench_NAME --benchmark_min_time=0.5 --benchmark_out=FILE "
      "--benchmark_out_format=json`.\n")
    if other_rows:
        w("| program | benchmark | CPU per iteration | wall per iteration |\n|---|---|---|---|")
        for _, bench_name, cpu_time, wall_time, program in other_rows:
            w(f"| {program} | `{bench_name}` | {cpu_time} | {wall_time} |")
    else:
        w("None built: `cmake --build --preset release` builds them all.")
    w("")

    w("## Size\n")
    ship_note = ("the player's build (`cmake --preset ship`: no team tools)"
                 if size_build != build else "the measured build (no ship build was found)")
    w(f"What a player gets: {ship_note}, stripped with "
      f"`{relative(strip_command[:2] + ['roadsquad.stripped'] + strip_command[3:], build)}`, and "
      f"the sum of every file of its packed content (`{relative([os.path.join(size_build, 'content')], build)}`, "
      "made by `tools/content/pack_content.py`).\n")
    w("| part | bytes |\n|---|---|")
    w(f"| stripped executable | {binary:,} |")
    w(f"| packed content | {content:,} |")
    w(f"| total | {binary + content:,} ({(binary + content) / 1e6:.2f} MB) |\n")
    if web_rows:
        w("The browser build (`scripts/build-web`), the files in `build/web/`:\n")
        w("| file | bytes | gzip -9 |\n|---|---|---|")
        for name, size, zipped in web_rows:
            w(f"| {name} | {size:,} | {zipped:,} |")
        w(f"| total | {sum(r[1] for r in web_rows):,} | {sum(r[2] for r in web_rows):,} |\n")

    w("## Start-up and memory\n")
    w("| figure | command | measured |\n|---|---|---|")
    if headless_start is not None:
        w(f"| start to first frame, headless (median of {headless_runs}) | "
          f"`{relative(headless_command, build)}` | {headless_start:.2f} s |")
    if windowed_start is not None:
        w(f"| start to first frame, windowed (median of {windowed_runs}) | "
          f"`{relative(windowed_command, build)}` | {windowed_start:.2f} s |")
    if peak is not None:
        w(f"| peak memory, headless level | `{relative(memory_command, build)}` | "
          f"{peak / 1024:.0f} MiB |")
    w("")
    w(NOTES)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(out))
    print(f"measure: wrote {os.path.relpath(OUT, ROOT)}", file=sys.stderr)
    return 0


NOTES = """## What stands between the figures and the goals

- **Arena.** The zone and detection spheres pair through a grid on the ground, each step
  re-testing only a neighbour list within a metre's skin of touching; each enemy finds its
  nearest crowd member through a grid index of the crowd; trigger pairs are measured for
  touching only, never with Bullet's penetration solver. What is left of a step at 200 a side:
  Bullet's own step (about 1.1 ms: every capsule against the ground box, enemies pushing one
  another, bullets), the physics bookkeeping around it (transforms in, bodies out, events,
  about 0.5 ms), the grid's pairs (some 80 000 detector-zone pairs really overlap in the packed
  square) and the game code of 400 units turning, aiming and walking their fight lists (about
  0.6 ms).
- **Levels.** Headless frames draw nothing, UI layout runs only where something changed,
  canvases remember their root and moves stop at parts nobody looked at; trigger pairs cost a
  closed-form distance instead of a contact solve. A level frame is still about half physics:
  Bullet's compound algorithm for unit bodies, the broadphase box updates of moving bodies, the
  grid spheres' pairs against the level's colliders, and Bullet's step itself.
- **Draw calls.** A unit's parts draw as one whole model: every unit of a kind and skin is one
  instanced draw per pass, its parts' matrices, colours and hit glows in a data texture; smoke
  and flashes of one texture bake into one premultiplied draw in their back-to-front order;
  props are baked per material and ground square; while an opaque cover hides the whole screen
  (the scene change), the cameras drawing onto the screen skip the frame.
- **Size.** What a player gets is the `ship` build: no team tools, every function in a section
  of its own so the linker drops what nothing calls, gold's safe identical-code folding (never
  a function whose address is taken, so event handlers stay apart), and the game's own code and
  the loading, save and platform code compiled for size while the per-frame engine modules stay
  compiled for speed. Its content is the packed copy (compact JSON, gzip under the same names, OGG
  effects, the fonts cut to the texts' characters). Most of what is left is our own code and
  the unwind tables that exceptions need.
"""


def phase_table(stats):
    if not stats:
        return "No figures: the run printed no stats.\n"
    rows = ["| phase | median ms | mean ms |", "|---|---|---|"]
    for phase in ("game code", "physics", "animation", "UI", "render submit",
                  "other engine work", "whole frame"):
        if phase in stats:
            rows.append(f"| {phase} | {stats[phase][0]:.4f} | {stats[phase][1]:.4f} |")
    if "draws" in stats:
        d = stats["draws"]
        rows.append(f"\nDraw calls per frame: median {d[0]}, most {d[1]}, of which shadow pass "
                    f"median {d[2]}.")
    return "\n".join(rows) + "\n"


if __name__ == "__main__":
    sys.exit(main())
