// Starts the web build in headless Chromium and checks that the main menu
// draws with nothing printed as an error. Run by ctest (label web) or by
// hand: node tests/web/main_menu.mjs BUILD_WEB_DIR [SCREENSHOT.png]
import { spawn } from "node:child_process";
import { once } from "node:events";
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] ?? path.join(here, "../../build-web"));
const shotFile = process.argv[3];
// The browser: PINSLING_CHROMIUM, or the first chromium on PATH.
function findChromium() {
  if (process.env.PINSLING_CHROMIUM) return process.env.PINSLING_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH (tools/install-deps.sh web installs it; or set PINSLING_CHROMIUM)");
}
const chromium = findChromium();
const timeoutMs = Number(process.env.PINSLING_WEB_TIMEOUT_MS ?? 60000);

function fail(message) {
  console.error(`main_menu: ${message}`);
  process.exitCode = 1;
}

// The page is served as a player gets it, over HTTP with the wasm type.
async function serve() {
  const server = spawn("python3", [path.join(here, "../../tools/web/serve.py"), "--dir", buildDir, "--port", "0",
    "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
  let line = "";
  for await (const chunk of server.stdout) {
    line += chunk;
    if (line.includes("\n")) break;
  }
  const url = line.match(/http:\/\/\S+/)?.[0];
  if (!url) throw new Error(`the server did not say where it listens: ${line}`);
  return { server, url };
}

const { server, url } = await serve();
const profile = mkdtempSync(path.join(tmpdir(), "pinsling-chromium-"));
const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
  `--user-data-dir=${profile}`, "--window-size=540,960"];
// Chromium refuses to start as root inside its sandbox.
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, args, headless: "new",
  defaultViewport: { width: 540, height: 960 } });
const errors = [];
const log = [];
try {
  const page = await browser.newPage();
  page.on("console", (m) => {
    log.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  const started = Date.now();
  await page.goto(`${url}?verbose`, { waitUntil: "load", timeout: timeoutMs });
  // The menu is up once the game has run frames of the scene: it logs the
  // scene it loaded, and the canvas then holds more than its clear colour.
  try {
    await page.waitForFunction(() => window.pinslingFrames > 30, { timeout: timeoutMs, polling: 100 });
  } catch (e) {
    if (shotFile) await page.screenshot({ path: shotFile }).catch(() => {});
    throw new Error(`${e.message}: the page ran ${await page.evaluate(() => window.pinslingFrames ?? 0)} frames; ` +
      `its log:\n${log.join("\n")}\nerrors:\n${errors.join("\n")}`);
  }
  const drawnAfter = Date.now() - started;
  const shot = await page.screenshot({ type: "png", ...(shotFile ? { path: shotFile } : {}) });
  const colours = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
    return seen.size;
  }, Buffer.from(shot).toString("base64"));
  if (!log.some((l) => l.includes("MainMenu"))) fail(`the log never named the scene "MainMenu":\n${log.join("\n")}`);
  // A drawn menu has its backdrop, buttons and text: many colours, where a
  // page that draws nothing has one.
  if (colours < 8) fail(`the screenshot has only ${colours} colours: the menu was not drawn`);
  for (const e of errors) fail(`console error: ${e}`);
  console.log(`main_menu: drawn ${drawnAfter} ms after navigation, ${colours} colours${shotFile ? `, ${shotFile}` : ""}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
