#!/bin/sh
# Renders the friendly unit templates to PNGs from the crowd camera's angle, for looking at
# proportions, colours and poses without playing a level.
#
#   tools/model_preview/render_units.sh [build-folder] [output-folder] [scene...]
#
# The scenes in tools/model_preview/scenes/ are laid over a fresh copy of the content made at
# every run (the resources refuse files that resolve outside their folder, so they are copied,
# not linked), so a template edit shows at the next run. For the Pose*
# scenes, copies of the unit controllers that start in another state are made under
# Preview/Animators/ (Animators/Soldier -> Preview/Animators/SoldierRun, ...). A scene may
# say how many frames to run before the shot with a top-level "// frames" entry (default 30).
# Needs a build of the `roadsquad` target and an OpenGL context (a GPU, EGL, or xvfb-run).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out=${2:-$build/model_preview}
[ $# -ge 2 ] && shift 2 || shift $#
bin=$build/app/roadsquad
if [ ! -x "$bin" ]; then
  echo "render_units.sh: no $bin; build the roadsquad target first" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/roadsquad-preview-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/content/resources/Preview/Animators" "$work/data" "$out"
for entry in "$root"/content/*; do
  name=$(basename "$entry")
  case $name in
    scenes | resources) ;;
    *) ln -s "$entry" "$work/content/$name" ;;
  esac
done
cp -R "$root"/content/resources/. "$work/content/resources/"
cp -R "$here/scenes" "$work/content/scenes"
# More scenes to render (a folder of scene files), for trying things out.
if [ -n "${MODEL_PREVIEW_SCENES:-}" ]; then cp "$MODEL_PREVIEW_SCENES"/*.json "$work/content/scenes/"; fi
for controller in "$root"/content/resources/Animators/*.controller.json; do
  kind=$(basename "$controller" .controller.json)
  for state in Run Backward Attack Death Respawn; do
    # The gaits hold only while their bools are on: the copies start with them on.
    running=false backward=false
    case $state in
      Run) running=true ;;
      Backward) running=true backward=true ;;
    esac
    sed -e "s/\"defaultState\": \"Idle\"/\"defaultState\": \"$state\"/" \
      -e "s/\"name\": \"IsRunning\", \"type\": \"bool\"/&, \"default\": $running/" \
      -e "s/\"name\": \"IsBackward\", \"type\": \"bool\"/&, \"default\": $backward/" \
      "$controller" > "$work/content/resources/Preview/Animators/$kind$state.controller.json"
  done
done

if [ $# -eq 0 ]; then
  set -- $(cd "$here/scenes" && ls *.json | sed 's/\.json$//')
fi
for scene in "$@"; do
  frames=$(sed -n 's/^ *"\/\/ frames": *\([0-9]*\).*/\1/p' "$work/content/scenes/$scene.json")
  "$bin" --headless --content-dir "$work/content" --data-dir "$work/data" --scene "$scene" \
    --frames "${frames:-30}" --screenshot "$out/$scene.png" > "$work/log.txt" 2>&1 ||
    { echo "render_units.sh: $scene failed:" >&2; cat "$work/log.txt" >&2; exit 1; }
  grep -i "error\|warning" "$work/log.txt" | sed "s/^/$scene: /" >&2 || true
  echo "$out/$scene.png"
done
