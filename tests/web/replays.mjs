// Plays stored winning replays in the web build, headless (the fixed frames
// of a headless run, nothing drawn), and compares each log with the native
// game's log of the same replay, line by line: the same float operations
// give the same results, so a difference points at a libm function or a
// float contraction. Run by ctest (label web) through run.sh, or by hand:
//   node tests/web/replays.mjs BUILD_WEB_DIR NATIVE_PINSLING
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { findChromium, launchArgs, serve } from "./page.mjs";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const [buildDir, nativeGame] = process.argv.slice(2);
if (!buildDir || !nativeGame) {
  console.error("usage: replays.mjs BUILD_WEB_DIR NATIVE_PINSLING");
  process.exit(2);
}
const dataDir = path.join(here, "../../data");
const timeoutMs = Number(process.env.PINSLING_WEB_TIMEOUT_MS ?? 120000);

// A spread of pin levels, each won by its one replay; the box-throw replay
// of level 64 wins every box-throw level from 1 on, in turn, so each band
// of the mode is played.
const replays = [
  ...[1, 13, 31, 44, 100, 250].map((n) => ({ scene: String(n), file: `solutions/${n}.txt`, wins: "YouWin!" })),
  { scene: "Game", file: "solutions/box/64.txt", wins: "LevelNo   64" },
];

let failed = false;
function fail(message) {
  console.error(`replays: ${message}`);
  failed = true;
}

const work = mkdtempSync(path.join(tmpdir(), "pinsling-web-replays-"));
const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({ executablePath: findChromium(), args: launchArgs(work), headless: "new" });
try {
  for (const r of replays) {
    // A user folder of its own: saved progress would change where the box-throw mode starts.
    const user = path.join(work, `user-${r.scene}`);
    const native = execFileSync(nativeGame, ["--headless", "--scene", r.scene, "--input", path.join(dataDir, r.file),
      "--user-dir", user],
      { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] }).split("\n").filter((l) => l !== "");
    // A context of its own: no progress saved by the replay before.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const web = [];
    const errors = [];
    page.on("console", (m) => (m.type() === "error" ? errors : web).push(m.text()));
    page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
    const started = Date.now();
    await page.goto(`${url}?headless&scene=${r.scene}&input=/data/${r.file}`, { timeout: timeoutMs });
    try {
      await page.waitForFunction(() => window.pinslingExit !== undefined, { timeout: timeoutMs, polling: 50 });
    } catch (e) {
      fail(`${r.file}: ${e.message}; its log so far:\n${web.join("\n")}\n${errors.join("\n")}`);
      await context.close();
      continue;
    }
    const took = Date.now() - started;
    await context.close();
    for (const e of errors) fail(`${r.file}: console error: ${e}`);
    if (!native.some((l) => l.includes(r.wins))) fail(`${r.file}: the native run does not win ("${r.wins}")`);
    const first = web.findIndex((l, i) => l !== native[i]);
    if (first >= 0 || web.length !== native.length) {
      const i = first >= 0 ? first : Math.min(web.length, native.length);
      fail(`${r.file}: the logs part at line ${i + 1} (frame ${(native[i] ?? web[i] ?? "").trim().split(/\s+/)[0]}):\n` +
        `  web:    ${web[i] ?? "(ends)"}\n  native: ${native[i] ?? "(ends)"}`);
      continue;
    }
    console.log(`replays: ${r.file} in scene ${r.scene}: ${web.length} log lines as native, ${took} ms in the page`);
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
