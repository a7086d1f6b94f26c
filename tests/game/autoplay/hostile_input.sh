#!/bin/sh
# A table of hostile inputs of one class, all given at once to one run: the game must start,
# log exactly one line for each bad value or file, let the autopilot play level 1 to its end,
# and keep what was the player's (an unreadable record copied aside, a bad file left in place).
#
#   hostile_input.sh <roadsquad> <table>     tables: unreadable_store, out_of_range_store,
#                                            player_files, broken_levels
set -eu
game="$1"
table="$2"
data=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-hostile-XXXXXX")
trap 'rm -rf "$data"' EXIT
content=""

fail() {
  echo "hostile input ($table): $*" >&2
  exit 1
}

store() {  # key type value ...
  [ -f "$data/prefs.sqlite3" ] || sqlite3 "$data/prefs.sqlite3" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);"
  sqlite3 "$data/prefs.sqlite3" "INSERT INTO prefs VALUES('$1', '$2', $3);"
}
stored() {
  sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$1';"
}

# Each row: a bad value or file, and the one log line it must give.
expect=""
row() { expect="$expect$1
"; }

case "$table" in
  unreadable_store)
    store SavedLevelIndex int -7
    row "saved level index -7 is below 0"
    store SavedLevelInfo string "'{\"levelName\":\"level_1\",\"checkPointIndex\":\"two\"}'"
    row "preference \"SavedLevelInfo\" is not readable"
    store UnitUpgradeLevelSoldier string "'{\"upgradeLevelNumber\":'"
    row "preference \"UnitUpgradeLevelSoldier\" is not readable"
    store Money int -100
    row "saved Money balance -100 is below 0"
    store SpawnedCharacters string "',1,x,99'"
    row "preference \"SpawnedCharacters\" is not readable (crowd list: 2 entries are not unit kinds"
    store LevelTime float -5.0
    row "saved level time -5 is not a play time"
    ;;
  out_of_range_store)
    store SavedLevelInfo string "'{\"levelName\":\"level_1\",\"checkPointIndex\":2147483647,\"checkPointAnalyticsIndex\":2147483647,\"gateResources\":{0:{1:-500,7:3}},\"activatedCheckPointIndexes\":[0,-1,99999]}'"
    row "saved checkpoint 2147483647 of level 'level_1' is outside"
    row "saved checkpoint count 2147483647 of level 'level_1' is outside"
    row "saved checkpoint entries of level 'level_1' name no checkpoint"
    row "saved payment into gate 0 of level 'level_1' holds a negative amount"
    store UnitUpgradeLevelSoldier string "'{\"upgradeLevelNumber\":2147483647,\"characterParametersInfos\":[{\"type\":1,\"value\":1e30},{\"type\":9,\"value\":1}]}'"
    row "saved level 2147483647 of Soldier is outside"
    row "saved damage of Soldier is 1e+30 but its upgrade level gives"
    row "saved parameters of Soldier hold an unknown or repeated parameter 9"
    store Steel int 2147483647
    ;;
  player_files)
    printf '{"durationSeconds":1e999}' > "$data/ads.json"
    row "ads.json does not parse"
    python3 -c 'print("{\"a\":" * 100000 + "1" + "}" * 100000, end="")' > "$data/sdk_settings.json"
    row "sdk_settings.json does not parse"
    cat > "$data/remote_config.json" <<'JSON'
{"pregenerated_levels": "{\"levels\":[{\"path\":\"Levels/Level1\"},{\"path\":\"Levels/Nowhere\"}]}",
 "is_stories_available": "yes", "levels_between_bonus_level": 1e308}
JSON
    row "the remote level list's entry 1 (\"Levels/Nowhere\") is not a level"
    ;;
  broken_levels)
    # A content folder whose last level file is broken; the saved index points at it.
    content=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-hostile-content-XXXXXX")
    trap 'rm -rf "$data" "$content"' EXIT
    cp -r "$(dirname "$0")/../../../content/." "$content/"
    printf '{"root": {"name": "Level10", "children": [' > "$content/resources/Levels/Level10.json"
    store SavedLevelIndex int 9
    row "the remote level list's entry 9 (\"Levels/Level10\") is not a level"
    row "level 9 ('Levels/Level10') cannot be created; level 0 is played instead"
    ;;
  *)
    fail "no table '$table'"
    ;;
esac

files="ads.json remote_config.json sdk_settings.json"
before=$(cd "$data" && for f in $files; do [ -f "$f" ] && cksum "$f"; done || true)
set -- --headless --autoplay --levels 1 --seconds 900 --data-dir "$data"
[ -n "$content" ] && set -- "$@" --content-dir "$content"
"$game" "$@" > "$data/out.txt" 2> "$data/err.txt" ||
  { tail -n 40 "$data/err.txt" >&2; fail "the game failed"; }

grep -q "^autoplay: level_1 " "$data/out.txt" || { cat "$data/out.txt" >&2; fail "level 1 was not played to its end"; }
printf '%s' "$expect" | while IFS= read -r line; do
  [ -n "$line" ] || continue
  count=$(grep -cF -- "$line" "$data/err.txt" || true)
  [ "$count" -eq 1 ] || { grep -E '^\[(warning|error)\]' "$data/err.txt" >&2; fail "'$line' logged $count times, expected once"; }
done

case "$table" in
  unreadable_store)
    [ "$(stored SavedLevelInfo.broken)" = '{"levelName":"level_1","checkPointIndex":"two"}' ] ||
      fail "the unreadable level record was not kept aside"
    [ "$(stored UnitUpgradeLevelSoldier.broken)" = '{"upgradeLevelNumber":' ] ||
      fail "the unreadable upgrade record was not kept aside"
    [ "$(stored SpawnedCharacters.broken)" = ',1,x,99' ] ||
      fail "the damaged crowd list was not kept aside"
    case "$(stored SpawnedCharacters)" in
      ,1|,1,*) ;;
      *) fail "the crowd list was not repaired: '$(stored SpawnedCharacters)'" ;;
    esac
    case "$(stored SpawnedCharacters)" in *x*|*99*) fail "the crowd list still holds garbage" ;; esac
    ;;
  out_of_range_store)
    [ "$(stored Steel)" -eq 2147483647 ] || fail "a balance at the top of the range changed"
    ;;
  player_files)
    after=$(cd "$data" && for f in $files; do [ -f "$f" ] && cksum "$f"; done || true)
    [ "$before" = "$after" ] || fail "the player's files were changed"
    ;;
esac
echo "hostile input ($table): the game started, logged each bad input once and played level 1"
