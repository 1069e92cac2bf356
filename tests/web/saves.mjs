// Saved progress in the page outlives it: a level won, the page loaded
// again, and the progress is there, read back from IndexedDB. Run by ctest
// (label web) through run.sh, or by hand:
//   node tests/web/saves.mjs BUILD_WEB_DIR NATIVE_PINSLING
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { findChromium, launchArgs, serve } from "./page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [buildDir, nativeGame] = process.argv.slice(2);
if (!buildDir || !nativeGame) {
  console.error("usage: saves.mjs BUILD_WEB_DIR NATIVE_PINSLING");
  process.exit(2);
}
const timeoutMs = Number(process.env.PINSLING_WEB_TIMEOUT_MS ?? 60000);
const prefsFile = "/libsdl/PinSling/PinSling/prefs.json";

let failed = false;
function fail(message) {
  console.error(`saves: ${message}`);
  failed = true;
}

const work = mkdtempSync(path.join(tmpdir(), "pinsling-web-saves-"));
// What the native game keeps after the same win.
execFileSync(nativeGame, ["--headless", "--scene", "1", "--input", path.join(here, "../../data/solutions/1.txt"),
  "--user-dir", path.join(work, "native")], { stdio: ["ignore", "ignore", "inherit"] });
const expected = JSON.parse(readFileSync(path.join(work, "native", "prefs.json"), "utf8")).values;

const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({ executablePath: findChromium(), args: launchArgs(work), headless: "new" });
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
  await page.goto(`${url}?headless&scene=1&input=/data/solutions/1.txt`, { timeout: timeoutMs });
  await page.waitForFunction(() => window.pinslingExit !== undefined && window.pinslingSaved > 0,
    { timeout: timeoutMs, polling: 50 });
  // Loaded again: a new page whose files start empty, but for what
  // IndexedDB gives back before the game starts.
  await page.goto(`${url}?headless&frames=1`, { timeout: timeoutMs });
  await page.waitForFunction(() => window.pinslingExit !== undefined, { timeout: timeoutMs, polling: 50 });
  const text = await page.evaluate((f) => {
    try {
      return FS.readFile(f, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  }, prefsFile);
  if (text === null) {
    fail(`after the reload there is no ${prefsFile}`);
  } else {
    const values = JSON.parse(text).values;
    for (const [key, value] of Object.entries(expected))
      if (values[key] !== value) fail(`after the reload "${key}" is ${values[key]}, not ${value} as the native game keeps`);
  }
  for (const e of errors) fail(`console error: ${e}`);
  if (!failed) console.log(`saves: level 1 won, the page loaded again, its progress read back: ${JSON.stringify(expected)}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
