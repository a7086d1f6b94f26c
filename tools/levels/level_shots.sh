#!/bin/sh
# Screenshots of a level as it is played: the autopilot plays level N (1-based) of the level
# path list from an empty save for each number of seconds given, and the last frame is kept.
#
#   tools/levels/level_shots.sh <build-folder> <output-folder> <level> <seconds>...
#
# Each shot is its own run from the level's start (same seed, so runs agree up to the shot).
# Needs an OpenGL context: run under xvfb-run -a -s "-screen 0 1080x1920x24" without a display.
set -eu

build=$1
out=$2
level=$3
shift 3
bin=$build/app/roadsquad
mkdir -p "$out"
for seconds in "$@"; do
  data=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-level-shot-XXXXXX")
  python3 - "$data/prefs.sqlite3" "$((level - 1))" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
           "CHECK (type IN ('int','float','string')), value)")
db.execute("INSERT INTO prefs VALUES ('SavedLevelIndex', 'int', ?)", (int(sys.argv[2]),))
db.commit()
EOF
  shot=$out/Level${level}_${seconds}s.png
  "$bin" --headless --autoplay --seconds "$seconds" --data-dir "$data" --screenshot "$shot" \
    > "$data/log.txt" 2>&1 || { cat "$data/log.txt" >&2; exit 1; }
  grep "autoplay" "$data/log.txt" | sed "s/^/level $level, $seconds s: /" >&2 || true
  rm -rf "$data"
  echo "$shot"
done
