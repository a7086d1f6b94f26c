#!/bin/sh
# The game scene runs headless for ten seconds from an empty data folder: it creates the first
# level (its record is saved and its start reported) and exits 0.
set -eu
game="$1"
data=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-flow-XXXXXX")
trap 'rm -rf "$data"' EXIT
"$game" --headless --scene SampleScene --seconds 10 --data-dir "$data"
grep -q '"event":"level_started"' "$data/analytics.jsonl"
grep -q '"name":"check_point_0"' "$data/analytics.jsonl"
test -s "$data/prefs.sqlite3"
