#!/bin/sh
# A recorded autoplayed level replays headless to the recording's digest; a replay whose
# content changed since is refused naming the file; a replay from a future format version is
# refused.
set -eu
game="$1"
content="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The content is copied so one file can be changed without touching the repository's.
cp -r "$content" "$work/content"
recorded=$("$game" --headless --autoplay --levels 1 --seconds 400 --content-dir "$work/content" \
  --data-dir "$work/data" --record "$work/level.rsreplay" | grep '^roadsquad: scene')
echo "recorded: $recorded"
[ -s "$work/level.rsreplay" ] || { echo "no replay file was written"; exit 1; }

replayed=$("$game" --headless --content-dir "$work/content" --replay "$work/level.rsreplay")
echo "$replayed"
[ "${recorded##* }" = "$(echo "$replayed" | grep '^roadsquad: scene' | sed 's/.* //')" ] ||
  { echo "the replay ended with another digest"; exit 1; }
echo "$replayed" | grep -q '^replay: same digest' || { echo "the replay did not confirm its digest"; exit 1; }

# A changed content file: refused, naming it.
sed -i 's/"name"/"name" /' "$work/content/resources/Levels/Level1.json"
status=0
message=$("$game" --headless --content-dir "$work/content" --replay "$work/level.rsreplay" 2>&1) || status=$?
echo "$message"
[ "$status" -ne 0 ] || { echo "a replay with changed content was played"; exit 1; }
echo "$message" | grep -q 'resources/Levels/Level1.json changed' ||
  { echo "the refusal does not name the changed file"; exit 1; }

# A future format version (the byte after the magic is the version, 1 today): refused.
cp "$work/level.rsreplay" "$work/future.rsreplay"
printf '\002' | dd of="$work/future.rsreplay" bs=1 seek=8 count=1 conv=notrunc 2>/dev/null
status=0
message=$("$game" --headless --replay "$work/future.rsreplay" 2>&1) || status=$?
echo "$message"
[ "$status" -ne 0 ] || { echo "a future replay was played"; exit 1; }
echo "$message" | grep -q 'is newer than this build reads' || { echo "the refusal does not say why"; exit 1; }
echo "ok"
