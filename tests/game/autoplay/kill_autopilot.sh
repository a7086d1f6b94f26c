#!/bin/sh
# The autopilot is killed with SIGKILL at random moments, across the first levels, and started
# again each time. After every kill the store must be intact, progress (level index, then the
# saved checkpoint of that level) must never go back (but the last level, once the autopilot
# reports it finished, is played again from its start), and no currency may vanish: each
# balance plus what the saved gates of the level hold of it never drops, except by a purchase
# committed as a whole (a bought upgrade level or a paid ambush, seen in the same store).
#
#   kill_autopilot.sh <roadsquad> <kills> [seed]
set -eu
game="$1"
kills="$2"
seed="${3:-$(date +%s)}"
data=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-kill-XXXXXX")
trap 'rm -rf "$data"' EXIT
echo "kill test: seed $seed, $kills kills"

fail() {
  echo "kill test (seed $seed, kill $round): $*" >&2
  exit 1
}

# One line describing the store: level index, level name, checkpoint, purchases, and per
# currency the balance and the balance plus the saved gates' share of it.
sample() {
  sqlite3 "$data/prefs.sqlite3" "SELECT key, value FROM prefs;" | python3 -c '
import re, sys
rows = dict(line.rstrip("\n").split("|", 1) for line in sys.stdin if "|" in line)
record = rows.get("SavedLevelInfo", "")
name = re.search(r"\"levelName\":\"([^\"]*)\"", record)
checkpoint = re.search(r"\"checkPointIndex\":(-?\d+)", record)
gates = re.search(r"\"gateResources\":\{(.*?)\}\},\"buildingsDropTime\"", record)
# Per gate an object of currency: amount; the gate keys themselves are left out.
paid = {1: 0, 2: 0, 3: 0}
if gates:
    for body in re.findall(r"\{([^{}]*)\}", "{" + gates.group(1) + "}}"):
        for kind, amount in re.findall(r"(\d+):(-?\d+)", body):
            if int(kind) in paid:
                paid[int(kind)] += int(amount)
upgrades = sum(int(m) for key, value in rows.items() if key.startswith("UnitUpgradeLevel")
               for m in re.findall(r"\"upgradeLevelNumber\":(-?\d+)", value))
ambushes = len(re.findall(r"\d+:true", re.search(r"\"banditAmbushes\":\{[^}]*\}", record).group(0))) if "banditAmbushes" in record else 0
balances = [int(rows.get(k, 0)) for k in ("Money", "Oil", "Steel")]
print(rows.get("SavedLevelIndex", 0), name.group(1) if name else "-",
      checkpoint.group(1) if checkpoint else 0, upgrades, ambushes,
      *balances, *(b + paid[i + 1] for i, b in enumerate(balances)))
'
}

round=0
previous=""
while [ "$round" -lt "$kills" ]; do
  round=$((round + 1))
  # Short runs (1 to 5 s) hit start-up and level creation; long ones (8 to 30 s) let the
  # autopilot get far enough to pay gates, open chests, buy upgrades and finish levels.
  wait_for=$(awk -v s="$seed" -v r="$round" 'BEGIN { srand(s * 1000 + r);
    printf "%.2f", r % 2 ? 1 + rand() * 4 : 8 + rand() * 22 }')
  "$game" --headless --autoplay --levels 3 --seconds 3000 --data-dir "$data" > "$data/run.log" 2>&1 &
  pid=$!
  sleep "$wait_for"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [ -f "$data/prefs.sqlite3" ] || continue
  check=$(sqlite3 "$data/prefs.sqlite3" "PRAGMA integrity_check;")
  [ "$check" = "ok" ] || fail "the store is damaged: $check"
  if ls "$data"/prefs.sqlite3.broken-* > /dev/null 2>&1; then fail "the store was moved aside"; fi
  now=$(sample)
  echo "kill $round after ${wait_for}s: $now"
  if [ -n "$previous" ]; then
    # Whether this run finished the level the store held before it (the autopilot's summary).
    finished=$(grep -c "^autoplay: $(echo "$previous" | cut -d' ' -f2) " "$data/run.log" || true)
    echo "$previous $now" | awk -v round="$round" -v finished="$finished" '{
      # $1 index $2 name $3 checkpoint $4 upgrade levels $5 paid ambushes $6-$8 balances
      # $9-$11 balances with the gates; then the same for the later sample from $12
      # Finishing the last level saves the index one past the list; a start reads that as the
      # last level again, so the index steps back by one onto the same level name.
      replay = ($12 == $1 - 1 && $13 == $2)
      if ($12 < $1 && !replay) { print "the level index went back from " $1 " to " $12; exit 1 }
      # The last level, finished, is played again from its start under the same index.
      same = ($12 == $1 && $13 == $2 && finished == 0)
      if (same && $14 < $3) { print "the checkpoint went back from " $3 " to " $14; exit 1 }
      # A new level starts its own ambush count: any paid ambush in it is a purchase.
      bought = ($15 > $4) || (same ? $16 > $5 : $16 > 0)
      for (i = 0; i < 3; ++i) {
        before = same ? $(9 + i) : $(6 + i); after = same ? $(20 + i) : $(17 + i)
        if (!bought && after < before) { print "currency " i + 1 " fell from " before " to " after; exit 1 }
      }
    }' || fail "(above) between '$previous' and '$now'"
  fi
  previous="$now"
done
echo "kill test: $kills kills, the store stayed intact and nothing went back"
