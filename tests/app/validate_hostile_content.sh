#!/bin/sh
# `roadsquad --validate` on content the game would choke on reports each case and fails.
set -eu
game="$1"
fixture="$2"
report=$("$game" --validate --content-dir "$fixture" 2> /dev/null) && {
  echo "$report"
  echo "validate: a content folder with errors passed" >&2
  exit 1
}
status=0
for expected in \
  "resources/Levels/Selfish.json: object 'Selfish': field 'template': the template nests itself" \
  "resources/Levels/Loop/A.json: object 'A': field 'template': nested template 'Levels/Loop/B' is part of a nesting loop" \
  "resources/Levels/Loop/B.json: object 'B': field 'template': nested template 'Levels/Loop/A' is part of a nesting loop" \
  "scenes/Game.json: object 'LevelManager': field 'LevelManager.levelTemplatePaths': entry 0 (\"Levels/Misspelt\") is not a level: no template can be loaded from it" \
  "resources/Levels/NoStart.json: object 'NoStart': field 'Level.checkPoints': a level needs at least one checkpoint" \
  "resources/Props/Huge.json: object 'Huge': field 'template': nesting 'Props/TenThousand' here would make the template more than 20000 objects" \
  "remote_config.json: \"nested\" is a list or object" \
  "remote_config.json: field 'pregenerated_levels': entry 0 (\"Levels/NoStart\") is not a level" \
  "localization/de.json: expected an object of texts by key" \
  "localization/en.json: \"count\" is not a text" \
  "10 errors in 16 files checked"; do
  printf '%s\n' "$report" | grep -qF -- "$expected" || { echo "validate: missing: $expected" >&2; status=1; }
done
[ "$status" -eq 0 ] || printf '%s\n' "$report" >&2
exit "$status"
