// Starts the web build in headless Chromium on its first scenes, the pin
// game's main menu and the box-throw mode's 3D "Game", and checks each
// against the native game's picture of the same scene and size, with nothing
// printed as an error. Run by ctest (label web) through run.sh, or by hand:
//   node tests/web/first_scenes.mjs BUILD_WEB_DIR NATIVE_PINSLING [SHOT_DIR]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { findChromium, launchArgs, serve } from "./page.mjs";

const [buildDir, nativeGame, shotDir] = process.argv.slice(2);
if (!buildDir || !nativeGame) {
  console.error("usage: first_scenes.mjs BUILD_WEB_DIR NATIVE_PINSLING [SHOT_DIR]");
  process.exit(2);
}
const timeoutMs = Number(process.env.PINSLING_WEB_TIMEOUT_MS ?? 60000);
const [width, height] = [540, 960];
// The page runs in real time and the native game in fixed steps, so the
// frames differ a little (a cloud a few pixels on, anti-aliasing); a scene
// drawn wrong differs over a large part of the screen.
const kChannelSlack = 48;
const kMostDiffering = 0.05;

const scenes = [
  { name: "MainMenu", query: "verbose" },
  { name: "Game", query: "verbose&scene=Game" },
];

let failed = false;
function fail(message) {
  console.error(`first_scenes: ${message}`);
  failed = true;
}

// The share of pixels where the two PNGs differ by more than the slack in a
// channel; decoded by the browser, which reads PNG anyway.
async function differing(page, a, b) {
  return page.evaluate(async (a64, b64, slack) => {
    const pixels = async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, px: g.getImageData(0, 0, img.width, img.height).data };
    };
    const [p, q] = [await pixels(a64), await pixels(b64)];
    if (p.w !== q.w || p.h !== q.h) return 1;
    let off = 0;
    for (let i = 0; i < p.px.length; i += 4)
      if (Math.abs(p.px[i] - q.px[i]) > slack || Math.abs(p.px[i + 1] - q.px[i + 1]) > slack ||
          Math.abs(p.px[i + 2] - q.px[i + 2]) > slack) off++;
    return off / (p.w * p.h);
  }, a.toString("base64"), b.toString("base64"), kChannelSlack);
}

const work = mkdtempSync(path.join(tmpdir(), "pinsling-web-test-"));
const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({ executablePath: findChromium(), args: launchArgs(work, width, height),
  headless: "new",
  defaultViewport: { width, height } });
try {
  for (const scene of scenes) {
    const page = await browser.newPage();
    const log = [];
    const errors = [];
    page.on("console", (m) => {
      log.push(m.text());
      if (m.type() === "error") errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
    page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
    const started = Date.now();
    await page.goto(`${url}?${scene.query}`, { waitUntil: "load", timeout: timeoutMs });
    try {
      await page.waitForFunction(() => window.pinslingFrames >= 60, { timeout: timeoutMs, polling: 50 });
    } catch (e) {
      fail(`${scene.name}: ${e.message}; the page ran ${await page.evaluate(() => window.pinslingFrames ?? 0)} ` +
        `frames; its log:\n${log.join("\n")}\nerrors:\n${errors.join("\n")}`);
      await page.close();
      continue;
    }
    const drawnAfter = Date.now() - started;
    const web = Buffer.from(await page.screenshot({ type: "png" }));
    const nativeFile = path.join(work, `${scene.name}.png`);
    execFileSync(nativeGame, ["--headless", "--scene", scene.name, "--frames", "60", "--screen", `${width}x${height}`,
      "--screenshot", nativeFile, "--user-dir", path.join(work, `user-${scene.name}`)], { stdio: ["ignore", "ignore", "inherit"] });
    const native = readFileSync(nativeFile);
    if (shotDir) {
      writeFileSync(path.join(shotDir, `${scene.name}-web.png`), web);
      writeFileSync(path.join(shotDir, `${scene.name}-native.png`), native);
    }
    const share = await differing(page, web, native);
    if (!log.some((l) => l.includes(`Scene loaded: ${scene.name} `)))
      fail(`${scene.name}: the log never said the scene loaded:\n${log.join("\n")}`);
    for (const l of log.filter((l) => l.includes("no 3D drawing"))) fail(`${scene.name}: ${l}`);
    if (share > kMostDiffering)
      fail(`${scene.name}: ${(share * 100).toFixed(1)}% of the pixels differ from the native picture`);
    for (const e of errors) fail(`${scene.name}: console error: ${e}`);
    console.log(`first_scenes: ${scene.name} drawn ${drawnAfter} ms after navigation (60 frames), ` +
      `${(share * 100).toFixed(2)}% of the pixels off the native picture`);
    await page.close();
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
