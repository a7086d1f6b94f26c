#!/usr/bin/env bash
# The browser test as CTest runs it: builds the web version (the libraries come from the
# machine's cache after the first time), installs playwright-core into its own folder, and
# plays level 1 in headless Chromium. Runs beside the native tests; ROADSQUAD_WEB_JOBS sets how
# many compile jobs its build takes (2 by default, so it shares the machine with them).
set -euo pipefail
cd "$(dirname "$0")/../.."
export ROADSQUAD_WEB_JOBS=${ROADSQUAD_WEB_JOBS:-2}
started=$(date +%s)
ROADSQUAD_SKIP_INSTALL_DEPS=1 scripts/build-web >build/web-build.log 2>&1 || {
  tail -40 build/web-build.log >&2
  echo "0 passed, 1 failed"
  exit 1
}
echo "web build: $(( $(date +%s) - started )) s"
modules=$(scripts/install-web-test)
NODE_PATH=$modules/node_modules node tests/web/browser_test.mjs --web-dir build/web --out build/web-test
