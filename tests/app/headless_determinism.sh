#!/bin/sh
# Two headless runs with the same seed must end with the same digest; another seed must not.
# A bad value must exit with status 2.
set -eu
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
a=$("$game" --headless --scene core_demo --frames 300 --seed 11 --data-dir "$data")
b=$("$game" --headless --scene core_demo --frames 300 --seed 11 --data-dir "$data")
c=$("$game" --headless --scene core_demo --frames 300 --seed 12 --data-dir "$data")
echo "$a"; echo "$b"; echo "$c"
[ "${a##* }" = "${b##* }" ] || { echo "same seed, different digests"; exit 1; }
[ "${a##* }" != "${c##* }" ] || { echo "different seeds, same digest"; exit 1; }
status=0
"$game" --headless --frames -3 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "bad --frames exited $status, not 2"; exit 1; }
echo "ok"
