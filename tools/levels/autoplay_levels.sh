#!/bin/sh
# Lets the autopilot play each given level (1-based index into the level path list) from an
# empty save, all at once, headless, and prints per level the pilot's summary line and every
# waypoint it could not reach or finish.
#
#   tools/levels/autoplay_levels.sh <build-folder> <seconds> <level>...
set -eu

build=$1
seconds=$2
shift 2
bin=$build/app/roadsquad
work=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-autoplay-XXXXXX")
for level in "$@"; do
  mkdir -p "$work/$level"
  python3 - "$work/$level/prefs.sqlite3" "$((level - 1))" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
           "CHECK (type IN ('int','float','string')), value)")
db.execute("INSERT INTO prefs VALUES ('SavedLevelIndex', 'int', ?)", (int(sys.argv[2]),))
db.commit()
EOF
  "$bin" --headless --autoplay --levels 1 --seconds "$seconds" --data-dir "$work/$level" \
    > "$work/$level/out.txt" 2> "$work/$level/err.txt" &
done
wait
for level in "$@"; do
  echo "== level $level"
  grep "autoplay\|^roadsquad:" "$work/$level/out.txt" "$work/$level/err.txt" | sed 's/^[^:]*://' || true
done
echo "logs in $work"
