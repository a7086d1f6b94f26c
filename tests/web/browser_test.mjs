// The browser version on a phone: serves build/web/ on 127.0.0.1, opens it in Debian's headless
// Chromium as a phone held upright (390 x 844 CSS pixels at device scale 3, touch), lets the
// autopilot play level 1 to its end, reloads the page and checks that the saved level index
// survived in the browser's storage, with a screenshot of each.
//
//   node tests/web/browser_test.mjs --web-dir build/web --out DIR [--levels 1] [--seed 1]
//   (NODE_PATH names the folder holding playwright-core; scripts/install-web-test installs it)
//
// Prints what it measured (first frame after page load, level time) and ends with
// "1 passed, 0 failed" or "0 passed, 1 failed".

import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const webDir = resolve(option("--web-dir", "build/web"));
const outDir = resolve(option("--out", "build/web-test"));
const levels = Number(option("--levels", "1"));
const seed = Number(option("--seed", "1"));
// Hang guards only: a level takes a minute or two of real time.
const LEVEL_TIMEOUT_MS = Number(option("--level-timeout", String(15 * 60 * 1000)));
const START_TIMEOUT_MS = 120 * 1000;
mkdirSync(outDir, { recursive: true });

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

// A static server for build/web/ only, on the loopback address, refusing paths that leave it.
function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error("not a file");
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
                                "Cache-Control": "no-store" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

function chromiumOnPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/install-deps installs Debian's)");
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
}

const server = await serve(webDir);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const profile = mkdtempSync(join(tmpdir(), "roadsquad-chromium-"));
const isRoot = process.getuid?.() === 0;
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
    // Chromium refuses to start as root inside its sandbox; anyone else keeps it.
    chromiumSandbox: !isRoot,
    args: [
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu",
      "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-quic",
      // The test plays in real time: a headless tab must not be throttled as a hidden one.
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
    ],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const lines = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    if (/^(autoplay|roadsquad):|error|abort/i.test(text)) console.log(`  page: ${text}`);
  });
  page.on("pageerror", (error) => {
    lines.push(`pageerror: ${error.message}`);
    console.log(`  page error: ${error.message}`);
  });
  const waitForLine = async (pattern, timeout) => {
    const until = Date.now() + timeout;
    for (;;) {
      const found = lines.find((line) => pattern.test(line));
      if (found) return found;
      if (lines.some((line) => /^pageerror:|Aborted\(/.test(line))) return null;
      if (Date.now() > until) return null;
      await page.waitForTimeout(250);
    }
  };

  // 1. The autopilot plays level 1 to its end.
  await page.goto(`${base}?autoplay=1&levels=${levels}&seed=${seed}`);
  const firstFrame = await waitForLine(/^roadsquad: first frame after/, START_TIMEOUT_MS);
  check(firstFrame !== null, "the game draws its first frame");
  if (firstFrame) console.log(`measured: ${firstFrame.replace("roadsquad: ", "")} of page load`);
  const started = await waitForLine(/^analytics: .*"event":"level_started".*"level":1\b/, START_TIMEOUT_MS);
  check(started !== null, "level 1 starts (its analytics line reaches the console)");
  // A picture of the squad on the road, in CSS pixels (a phone's screenshot at a third).
  await page.waitForTimeout(25000);
  await page.screenshot({ path: join(outDir, "web-level1.png"), scale: "css" });
  const finished = await waitForLine(/^autoplay: /, LEVEL_TIMEOUT_MS);
  check(finished !== null, "the autopilot plays level 1 to its end");
  if (finished) console.log(`measured: ${finished}`);
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined, null,
                             { timeout: 60000 }).catch(() => {});
  const exitStatus = await page.evaluate(() => document.body.dataset.exitStatus);
  check(exitStatus === "0", `the run ends cleanly (status ${exitStatus})`);
  // The last sync to the browser's storage finishes on its own schedule.
  await page.waitForFunction(() => !Module.rsSyncing && !Module.rsSyncAgain, null, { timeout: 30000 })
    .catch(() => {});

  const size = await page.evaluate(() => Module.rsFirstCanvasSize);
  check(size?.[0] === 1170 && size?.[1] === 2532,
        `the canvas fills the phone at its pixel ratio at the start (${size})`);
  const savedBefore = await page.evaluate(() => Module.ccall("rs_web_preference_text", "string", ["string"], ["SavedLevelIndex"]));
  check(savedBefore === String(levels), `the level index is saved as ${levels} (${savedBefore})`);

  // 2. A reload, without the autopilot, reads the progress back from the browser's storage.
  lines.length = 0;
  await page.goto(base);
  const restarted = await waitForLine(/^roadsquad: first frame after/, START_TIMEOUT_MS);
  check(restarted !== null, "the reloaded page draws its first frame");
  const savedAfter = await page.evaluate(() => Module.ccall("rs_web_preference_text", "string", ["string"], ["SavedLevelIndex"]));
  check(savedAfter === String(levels), `after the reload the saved level index is still ${levels} (${savedAfter})`);
  // The first touch wakes the sound: browsers start a page's audio suspended.
  await page.touchscreen.tap(195, 700);
  const audio = await page.waitForFunction(
    () => Module.SDL2?.audioContext?.state === "running" && Module.SDL2.audioContext.state, null,
    { timeout: 10000 }).then((state) => state.jsonValue()).catch(() => "not running");
  check(audio === "running", `the audio runs after the first touch (${audio})`);
  await page.waitForTimeout(6000);
  await page.screenshot({ path: join(outDir, "web-after-reload.png"), scale: "css" });
} catch (error) {
  check(false, `the browser run: ${error.stack ?? error}`);
} finally {
  await context?.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`screenshots in ${outDir}`);
console.log(failures.length ? "0 passed, 1 failed" : "1 passed, 0 failed");
process.exit(failures.length ? 1 : 0);
