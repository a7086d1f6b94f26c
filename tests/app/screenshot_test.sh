#!/bin/sh
# Renders the demo scene to a PNG and checks sample pixels of it: lit faces lighter than
# shadowed ones, the HUD's title present. Tries an offscreen GL context first, then a window
# under a virtual display; skips (77) only when neither gives a GL context.
#   screenshot_test.sh ROADSQUAD CHECKER OUTPUT_DIR
set -u
game="$1"
checker="$2"
out="$3"
mkdir -p "$out"
shot="$out/demo_screenshot.png"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -f "$shot"

render() {
  "$@" --scene demo --frames 120 --screenshot "$shot" --data-dir "$data" 2>"$data/stderr"
  status=$?
  cat "$data/stderr" >&2
  return $status
}
# The game says so when it cannot get a GL context; xvfb-run when it cannot start a display.
no_gpu() {
  grep -q -e "needs an OpenGL context" -e "cannot open the game window" -e "Xvfb failed to start" \
    "$data/stderr"
}

if render "$game" --headless; then
  echo "rendered offscreen"
elif ! no_gpu; then
  echo "the offscreen run failed"
  exit 1
elif ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no offscreen GL context and no xvfb-run: skipped"
  exit 77
elif render xvfb-run -a "$game"; then
  echo "rendered in a window under xvfb-run"
elif no_gpu; then
  echo "no offscreen GL context and no virtual display: skipped"
  exit 77
else
  echo "the windowed run failed"
  exit 1
fi

echo "screenshot: $shot"
ROADSQUAD_DEMO_SCREENSHOT="$shot" "$checker" --gtest_filter='DemoScreenshot.*' || exit 1
echo "ok"
