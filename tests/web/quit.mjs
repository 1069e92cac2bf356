// Leaving the game in the page (the box-throw menu's Back, which quits the
// app on a phone) must not leave a stopped page: the game starts again from
// its first scene. Run by ctest (label web) through run.sh, or by hand:
//   node tests/web/quit.mjs BUILD_WEB_DIR [NATIVE_PINSLING]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { findChromium, launchArgs, serve } from "./page.mjs";

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error("usage: quit.mjs BUILD_WEB_DIR [NATIVE_PINSLING]");
  process.exit(2);
}
const timeoutMs = Number(process.env.PINSLING_WEB_TIMEOUT_MS ?? 60000);

let failed = false;
const work = mkdtempSync(path.join(tmpdir(), "pinsling-web-quit-"));
const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({ executablePath: findChromium(), args: launchArgs(work), headless: "new",
  defaultViewport: { width: 540, height: 960 } });
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
  await page.goto(`${url}?scene=Menu`, { timeout: timeoutMs });
  await page.waitForFunction(() => window.pinslingFrames > 30, { timeout: timeoutMs, polling: 50 });
  await page.focus("#canvas");
  const again = page.waitForNavigation({ timeout: 15000 }).then(() => true, () => false);
  // Held over a few frames, as a finger on a phone's Back would be.
  await page.keyboard.down("Escape");
  await new Promise((r) => setTimeout(r, 200));
  await page.keyboard.up("Escape");
  if (!(await again)) {
    console.error(`quit: Back on the box-throw menu left the page as it was (stopped: ${
      await page.evaluate(() => window.pinslingExit !== undefined)})`);
    failed = true;
  } else {
    await page.waitForFunction(() => window.pinslingFrames > 30, { timeout: timeoutMs, polling: 50 });
    const at = new URL(page.url());
    if (at.search !== "") {
      console.error(`quit: the page came back as ${page.url()}, not at the game's start`);
      failed = true;
    }
  }
  for (const e of errors) {
    console.error(`quit: console error: ${e}`);
    failed = true;
  }
  if (!failed) console.log("quit: Back on the box-throw menu started the game again from its first scene");
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
