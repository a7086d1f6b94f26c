#!/bin/sh
# From an empty data folder the autopilot plays every level of the game headless, through the
# real input path, to the finish helicopter, starting at the splash and passing the world map
# between levels; then the store and the analytics log must tell the same story: the saved
# level index went up once per level, each level was completed once with its key and a positive
# score (its time), and checkpoint sections were reported in order. The log must show the map
# entered (and left by its Play button) after every level from the map threshold (the second
# level) on, and the first-launch loading steps must come before the first level started.
#
#   autoplay_all_levels.sh <roadsquad> <levels> <simulated-seconds-bound> <final-saved-index> \
#                          [<bonus-levels> [<first-index>]]
#
# Each level_completed carries the saved index + 1, so levels numbered 1..N show the index went
# up once per level; the ad places and the ambushes must each have spoken at least once. The
# final stored index is given: past the last level the game clamps it to
# the last level (which then starts anew), so after all ten it reads 9.
#
# Bonus levels (made by the chunk generator every few levels) count among the levels played;
# each is completed with the number and the key of the level it follows ("bonus_level_3" after
# level 3) and leaves the saved index alone.
#
# With a first index the store starts at that level (and nothing else), so the campaign can be
# played in pieces that run side by side.
set -eu
game="$1"
levels="$2"
bound="$3"
final="$4"
bonuses="${5:-0}"
firstIndex="${6:-0}"
data=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-autoplay-XXXXXX")
trap 'rm -rf "$data"' EXIT
if [ "$firstIndex" -gt 0 ]; then
  sqlite3 "$data/prefs.sqlite3" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL
    CHECK (type IN ('int','float','string')), value);
    INSERT INTO prefs VALUES ('SavedLevelIndex', 'int', $firstIndex);"
fi

fail() {
  echo "autoplay test: $*" >&2
  exit 1
}

"$game" --headless --autoplay --levels "$levels" --seconds "$bound" --data-dir "$data" \
  > "$data/out.txt" 2> "$data/err.txt" || { cat "$data/out.txt" "$data/err.txt" >&2; fail "the game failed"; }
cat "$data/out.txt"
grep "autoplay:" "$data/err.txt" >&2 || true

played=$(grep -c "^autoplay: " "$data/out.txt" || true)
[ "$played" -eq "$levels" ] || fail "played $played of $levels levels within $bound simulated seconds"

index=$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'SavedLevelIndex';")
[ "$index" = "$final" ] || fail "saved level index is '$index', expected $final"

log="$data/analytics.jsonl"
completed=$(grep -c '"event":"level_completed"' "$log" || true)
[ "$completed" -eq "$levels" ] || fail "$completed level_completed events, expected $levels"

# Level numbers 1..N in order, each with its key and a positive score; bonus levels carry the
# number of the level before them.
awk -v levels="$levels" -v bonuses="$bonuses" -v n="$firstIndex" '
  function field(name,   m) {
    if (match($0, "\"" name "\":(\"[^\"]*\"|-?[0-9]+)")) {
      m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
      gsub(/"/, "", m)
      return m
    }
    return ""
  }
  /"event":"level_completed"/ {
    if (field("tag") ~ /^bonus_level_/) {
      ++bonus
      if (field("level") != n || field("tag") != "bonus_level_" n) {
        print "bonus level after level " n " completed as " field("level") " " field("tag"); bad = 1
      }
    } else {
      ++n
      if (field("level") != n) { print "level_completed #" n " has level " field("level"); bad = 1 }
      if (field("tag") != "level_" n) { print "level_completed #" n " has key " field("tag"); bad = 1 }
    }
    if (field("score") + 0 <= 0) { print "level_completed " field("tag") " has score " field("score"); bad = 1 }
    if (open) { print "level " field("tag") " completed inside an open chunk"; bad = 1 }
    lastSeq = 0
  }
  /"event":"chunk_started"/ {
    if (open) { print "chunk_started while chunk " lastSeq " is open"; bad = 1 }
    seq = field("sequence") + 0
    if (seq < lastSeq) { print "chunk sequence went back from " lastSeq " to " seq; bad = 1 }
    lastSeq = seq; open = 1
  }
  /"event":"chunk_(completed|failed)"/ {
    if (!open) { print "chunk ended without being started"; bad = 1 }
    open = 0
  }
  END {
    if (bonus != bonuses) { print bonus " bonus levels completed, expected " bonuses; bad = 1 }
    exit bad
  }
' "$log" || fail "analytics out of order (above)"
# The set pieces this piece of the level set holds each spoke at least once (the 7th argument
# lists them: teleport, rush, gate, truck, money, fight).
for piece in ${7:-}; do
  case "$piece" in
    teleport) pattern='"place":"ad_interstitial_teleport"' ;;
    rush) pattern='"place":"ad_interstitial_in_game_place"' ;;
    gate) pattern='"place":"ad_interstitial_gate"' ;;
    truck) pattern='"event":"rewarded_offer","place":"ad_rewarded_resources"' ;;
    money|fight) pattern="\"name\":\"bandit_ambush_[0-9]*_level_[0-9]*\",\"int1\":0,\"int2\":0,\"str1\":\"$piece\"" ;;
    *) fail "unknown set piece '$piece'" ;;
  esac
  grep -q "$pattern" "$log" || fail "the $piece set piece never showed in the analytics"
done

# Through the splash: its first-launch steps come first, in order.
first=$(grep -m1 -n '"event":"level_started"' "$log" | cut -d: -f1)
start=$(grep -m1 -n '"step":"start_loading"' "$log" | cut -d: -f1 || true)
finish=$(grep -m1 -n '"step":"finish_loading"' "$log" | cut -d: -f1 || true)
[ -n "$start" ] && [ -n "$finish" ] || fail "the splash's loading steps are missing"
[ "$start" -lt "$first" ] || fail "start_loading came after the first level started"
[ "$start" -lt "$finish" ] || fail "finish_loading came before start_loading"

# Through the map: every completed level from the threshold on moves to the map and back.
maps=$(grep -c "SceneLoader: entered MapScene" "$data/err.txt" || true)
plays=$(grep -c "autoplay: Play on the world map" "$data/err.txt" || true)
games=$(grep -c "SceneLoader: entered SampleScene" "$data/err.txt" || true)
[ "$maps" -ge $((levels - 1)) ] && [ "$maps" -ge 1 ] || fail "entered the world map $maps times in $levels levels"
[ "$plays" -eq "$maps" ] || fail "pressed Play $plays times on $maps maps"
[ "$games" -eq "$maps" ] || fail "came back to the game scene $games times from $maps maps"

echo "autoplay test: $levels levels ($bonuses bonus) completed through the splash and $maps world maps; store and analytics agree"
