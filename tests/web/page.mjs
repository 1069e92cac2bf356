// What the web tests share: the browser, its switches and the page's server.
import { spawn } from "node:child_process";
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

// The browser: PINSLING_CHROMIUM, or the first chromium on PATH.
export function findChromium() {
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

// Headless Chromium drawing WebGL 2 on its software rasterizer, with a
// profile of its own in `work`, reaching for nothing on the network.
export function launchArgs(work, width = 540, height = 960) {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    `--user-data-dir=${path.join(work, "profile")}`, `--window-size=${width},${height}`];
  // Chromium refuses to start as root inside its sandbox.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

// The page is served as a player gets it, over HTTP with the wasm type, on
// a free port.
export async function serve(buildDir) {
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
