#!/bin/sh
# Starts that cannot go on end in order, with a clear message and status 1: a scene that does
# not exist, a game scene whose file is broken, and a game whose levels all fail to load. The
# sanitizer build aborts with another status on any use of freed memory on the way out.
set -eu
game="$1"
content_source="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-exit-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

expect_exit() {  # name message args...
  name="$1"
  message="$2"
  shift 2
  rc=0
  "$game" --headless --seconds 20 --data-dir "$work/data-$name" "$@" > "$work/out" 2> "$work/err" || rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF -- "$message" "$work/err"; then
    echo "exit paths ($name): status $rc, expected 1 and '$message'" >&2
    tail -n 20 "$work/err" >&2
    status=1
  fi
}

mkdir -p "$work/data-missing" "$work/data-broken" "$work/data-levels"
expect_exit missing "roadsquad: cannot load scene 'NoSuchScene'" --scene NoSuchScene

cp -r "$content_source" "$work/broken"
printf '{"objects": [' > "$work/broken/scenes/SampleScene.json"
expect_exit broken "roadsquad: the game scene 'SampleScene' cannot be loaded" --content-dir "$work/broken"

cp -r "$content_source" "$work/levels"
for level in "$work"/levels/resources/Levels/Level*.json; do printf '{"root":' > "$level"; done
expect_exit levels "roadsquad: none of the 10 levels can be created" --content-dir "$work/levels"
exit "$status"
