#!/bin/sh
# The content as it ships (packed into the build folder) must be the game's content: it
# validates with no error, and the pilot's run on it ends with the same digest as on the
# designers' folder, so packing changed no value anywhere.
#   packed_content_test.sh ROADSQUAD SOURCE_CONTENT PACKED_CONTENT
set -eu
game="$1"
source="$2"
packed="$3"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
[ -f "$packed/project_settings.json" ] || { echo "no packed content in $packed"; exit 1; }
"$game" --validate --content-dir "$packed"
run() {
  rm -rf "$data"/*
  "$game" --headless --autoplay --levels 1 --frames 3000 --seed 7 --data-dir "$data" --content-dir "$1" | tail -1
}
a=$(run "$source")
b=$(run "$packed")
echo "$a"; echo "$b"
[ "${a##* }" = "${b##* }" ] || { echo "the packed content plays differently"; exit 1; }
echo "ok"
