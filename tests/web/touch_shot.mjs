// A shot played with touch events, not the mouse: on level 1 a finger
// presses the ball, pulls it back as the stored winning replay's first shot
// does, and lets go; the ball flies and its shot ends ("BallsDeducting").
// Run by ctest (label web) through run.sh, or by hand:
//   node tests/web/touch_shot.mjs BUILD_WEB_DIR NATIVE_PINSLING
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { findChromium, launchArgs, serve } from "./page.mjs";

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error("usage: touch_shot.mjs BUILD_WEB_DIR [NATIVE_PINSLING]");
  process.exit(2);
}
const timeoutMs = Number(process.env.PINSLING_WEB_TIMEOUT_MS ?? 60000);
const [width, height] = [540, 960];
// Level 1's camera shows 12 world units of height at (0, 0): 80 pixels a unit.
const screen = ([x, y]) => ({ x: width / 2 + 80 * x, y: height / 2 - 80 * y });
// The first shot of data/solutions/1.txt, in world units.
const press = screen([-1.8, -2.89]);
const release = screen([-2.279, -4.677]);

let failed = false;
function fail(message) {
  console.error(`touch_shot: ${message}`);
  failed = true;
}

const work = mkdtempSync(path.join(tmpdir(), "pinsling-web-touch-"));
const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({ executablePath: findChromium(), args: launchArgs(work, width, height),
  headless: "new", defaultViewport: { width, height, hasTouch: true, isMobile: true } });
try {
  const page = await browser.newPage();
  const log = [];
  const errors = [];
  page.on("console", (m) => (m.type() === "error" ? errors : log).push(m.text()));
  page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
  await page.goto(`${url}?scene=1`, { timeout: timeoutMs });
  // Counted in the page: a mouse event the browser makes up from the touch
  // would also count, so the test knows whether the game could have seen one.
  await page.evaluate(() => {
    window.pinslingMouse = 0;
    for (const kind of ["mousedown", "mousemove", "mouseup"])
      window.addEventListener(kind, () => window.pinslingMouse++, true);
  });
  // The ball has settled in the sling a second into the level.
  await page.waitForFunction(() => window.pinslingFrames > 60, { timeout: timeoutMs, polling: 50 });
  await page.touchscreen.touchStart(press.x, press.y);
  const steps = 10;
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(press.x + ((release.x - press.x) * i) / steps,
      press.y + ((release.y - press.y) * i) / steps);
    await new Promise((r) => setTimeout(r, 30));
  }
  await page.touchscreen.touchEnd();
  // In real time: the ball flies, slows down and is counted out.
  const deadline = Date.now() + 30000;
  while (!log.some((l) => l.includes("BallsDeducting")) && Date.now() < deadline)
    await new Promise((r) => setTimeout(r, 100));
  const mouse = await page.evaluate(() => window.pinslingMouse);
  if (!log.some((l) => l.includes("BallsDeducting")))
    fail(`the touched shot never ended ("BallsDeducting"); the log:\n${log.join("\n")}`);
  if (mouse !== 0) fail(`the browser made ${mouse} mouse events of the touches: the test proves nothing of touch`);
  for (const e of errors) fail(`console error: ${e}`);
  if (!failed) console.log(`touch_shot: a shot by touch on level 1 flew and ended: ${log.filter((l) => /info/.test(l)).join(" | ")}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
