// The web build in headless Chromium at two phone sizes with touch: loading, home, level 1
// traced by holding a touch and painted to its completion panel, a picture of the player's
// chosen through the page's file chooser and played (one phone), the gallery showing the
// snapshots, a reload and a new browser process keeping the progress and the drawing. Screenshots of every
// step and the budgets go to the test folder; any console error fails the run.
// Usage: node web/test/browser-test.mjs URL WEB_DIR TEST_DIR ANCHOR_URL
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const [url, webDir, testDir, anchorUrl] = process.argv.slice(2);
const require = createRequire(path.resolve(testDir, "package.json"));
const puppeteer = require("puppeteer-core");

const BUDGET = { downloadBytes: 6e6, firstFrameMs: 2000, fps: 60, heapBytes: 96 * 1024 * 1024 };
const PHONES = [
  { name: "1080x1920", width: 360, height: 640, deviceScaleFactor: 3, drawing: true },  // 1080 x 1920 pixels
  { name: "390x844", width: 390, height: 844, deviceScaleFactor: 3 },
];
// The middle swatch of the palette: above the banner's strip when a banner shows, lower
// without one; a tap on the other place meets nothing that acts.
const SWATCH_YS = [1048, 1150];
const failures = [];
const results = [];
let checks = 0;
const check = (ok, what) => { checks++; if (!ok) failures.push(what); console.log(`${ok ? "ok  " : "FAIL"} ${what}`); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the first visit downloads before the game starts, gzip-compressed as a server would
// send it; the levels' pictures follow in their own package.
function downloadBytes() {
  let total = 0;
  for (const f of ["index.html", "inkdots.js", "inkdots.worker.js", "inkdots.wasm", "inkdots.data"])
    total += zlib.gzipSync(fs.readFileSync(path.join(webDir, f)), { level: 6 }).length;
  return total;
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
      "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
  });
}

// The game's logical 720 x 1280 screen as it lies in the viewport (letterboxed, centred).
function toPage(phone, x, y) {
  const s = Math.min(phone.width / 720, phone.height / 1280);
  return { x: (phone.width - 720 * s) / 2 + x * s, y: (phone.height - 1280 * s) / 2 + y * s };
}

async function open(browser, phone, errors) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true }, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile inkdots-test" });
  page.on("console", (m) => { if (m.type() === "error") errors.push("console: " + m.text()); });
  // WEB_TEST_LOG=1 shows the game's log, for a run that stops somewhere unexplained.
  if (process.env.WEB_TEST_LOG) page.on("console", (m) => console.log("page> " + m.text()));
  page.on("pageerror", (e) => errors.push("page: " + e.message));
  page.on("requestfailed", (r) => errors.push("request: " + r.url() + " " + (r.failure() || {}).errorText));
  const start = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.inkdots && window.inkdots.firstFrame > 0, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.inkdots.firstFrame);
  return { page, firstFrame, wall: Date.now() - start };
}

async function heapBytes(page) {
  return page.evaluate(() => (typeof wasmMemory !== "undefined" ? wasmMemory.buffer.byteLength : HEAP8.buffer.byteLength));
}

// The anchor of the frame rate, same browser and viewport: a page that keeps a frame texture,
// draws one small square into it and shows it whole each frame, as the game's GPU path does
// at the least.
async function anchorFps(browser, phone) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true }, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile inkdots-test" });
  await page.goto(anchorUrl, { waitUntil: "load" });
  await page.waitForFunction(() => window.anchor && window.anchor.frames.length > 10, { timeout: 30000 });
  await sleep(1000);
  await page.evaluate(() => { window.anchor.frames.length = 0; });
  await sleep(3000);
  const fps = frameRate(await page.evaluate(() => window.anchor.frames.slice()));
  await page.close();
  return Math.round(fps);
}

async function shot(page, phone, step) {
  const file = path.join(testDir, `${phone.name}-${step}.png`);
  await page.screenshot({ path: file });
  return file;
}

async function logHas(page, text) {
  return page.evaluate((t) => window.inkdots.log.some((l) => l.includes(t)), text);
}
async function waitLog(page, text, ms) {
  try {
    await page.waitForFunction((t) => window.inkdots.log.some((l) => l.includes(t)), { timeout: ms }, text);
    return true;
  } catch { return false; }
}

// A finger's tap lasts a few frames.
async function tap(page, phone, x, y) {
  const p = toPage(phone, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(120);
  await page.touchscreen.touchEnd();
}

// Holds a finger on the picture, moving a little, for `ms`.
async function hold(page, phone, ms) {
  const c = toPage(phone, 360, 600);
  await page.touchscreen.touchStart(c.x, c.y);
  const end = Date.now() + ms;
  for (let i = 0; Date.now() < end; i++) {
    await page.touchscreen.touchMove(c.x + 20 * Math.cos(i / 5), c.y + 20 * Math.sin(i / 5));
    await sleep(50);
  }
  await page.touchscreen.touchEnd();
}

// A line drawing as a grey PNG made here: a circle cut by a line, in thick black strokes on
// white (two regions, quick to trace and paint).
function drawingPng(file) {
  const size = 240, stroke = 7, px = Buffer.alloc((size + 1) * size, 255);
  for (let y = 0; y < size; y++) {
    px[y * (size + 1)] = 0;  // filter: none
    for (let x = 0; x < size; x++) {
      const r = Math.hypot(x - 120, y - 120);
      if (Math.abs(r - 90) < stroke / 2 || (r < 90 && Math.abs(y - 120) < stroke / 2))
        px[y * (size + 1) + 1 + x] = 20;
    }
  }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => { let c = 0xffffffff; for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8), tail = Buffer.alloc(4);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "ascii");
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8;  // bits, grey, no interlace
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
    chunk("IDAT", zlib.deflateSync(px)), chunk("IEND", Buffer.alloc(0))]));
  return file;
}

const drawingFiles = (page) => page.evaluate(() =>
  FS.analyzePath("/data/levels").exists ? FS.readdir("/data/levels").filter((f) => /^drawing_\d+\.json$/.test(f)) : []);

// Coming back to the game may open with an app-open advert: its close button. Its card sits
// higher on a tall phone; a tap on the other place meets the home screen's art.
async function closeAppOpenAdvert(page, phone) {
  for (const y of [238, 337]) {
    await tap(page, phone, 609, y);
    await sleep(800);
  }
}

// The player's own drawing: home's "My drawings", the page's file chooser given a PNG, the
// preview, Play, and the level traced and painted to its end.
async function ownDrawing(page, phone, r) {
  const start = Date.now();
  await tap(page, phone, 360, 876);  // My drawings
  await sleep(1200);
  await shot(page, phone, "6a-drawings");
  // The game opens the chooser from the tap on Add: within the tap's user activation.
  const chosen = page.waitForFileChooser({ timeout: 8000 }).catch(() => null);
  await tap(page, phone, 360, 165);  // Add a picture
  const chooser = await chosen;
  check(chooser !== null, `${phone.name}: "Add a picture" opens the page's file chooser`);
  if (!chooser) return;
  await chooser.accept([drawingPng(path.join(testDir, "drawing.png"))]);
  // The preview shows Play once the import is done; a tap before that meets nothing.
  let kept = [];
  for (let i = 0; i < 10 && !kept.length; i++) {
    await sleep(700);
    if (i === 0) await shot(page, phone, "6b-preview");
    await tap(page, phone, 520, 1095);  // Play
    await sleep(300);
    kept = await drawingFiles(page);
  }
  check(kept.length === 1, `${phone.name}: the chosen PNG becomes a preview and, with Play, a level of the player's (${kept.join(", ")})`);
  if (!kept.length) return;
  const id = Number(/\d+/.exec(kept[0])[0]);
  await sleep(2000);
  await shot(page, phone, "6c-drawing-level");
  const done = () => page.evaluate((p) => FS.analyzePath(p).exists, `/data/level_${id}.png`);
  for (let i = 0; i < 12 && !(await done()); i++) {
    await hold(page, phone, 1500);
    for (const y of SWATCH_YS) {
      await tap(page, phone, 360, y);
      await sleep(300);
    }
  }
  check(await done(), `${phone.name}: the drawing plays as a level, traced and painted to its snapshot`);
  await sleep(1500);
  await shot(page, phone, "6d-drawing-done");
  r.drawingMs = Date.now() - start;
  return id;
}

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v.length ? v[v.length >> 1] : 0;
}

function frameRate(times) {
  if (times.length < 10) return 0;
  const span = times[times.length - 1] - times[0];
  return (times.length - 1) * 1000 / span;
}

async function runPhone(phone) {
  const profile = path.join(testDir, "profile-" + phone.name);
  fs.rmSync(profile, { recursive: true, force: true });
  const errors = [];
  const r = { phone: phone.name };
  let browser = await launch(profile);
  r.anchorFps = await anchorFps(browser, phone);
  let { page, firstFrame } = await open(browser, phone, errors);
  r.firstFrameMs = Math.round(firstFrame);
  await shot(page, phone, "1-loading");
  check(await waitLog(page, "LOADING:", 20000), `${phone.name}: the loading screen ends`);
  await sleep(2500);
  await shot(page, phone, "2-home");
  r.heapHomeBytes = await heapBytes(page);
  // The anchor of the frame rate, same run: the home screen, where little is drawn anew.
  await page.evaluate(() => { window.inkdots.frames.length = 0; });
  await sleep(1500);
  r.homeFps = Math.round(frameRate(await page.evaluate(() => window.inkdots.frames.slice())));

  // Home: Play starts level 1.
  await tap(page, phone, 360, 795);
  await sleep(2500);
  await shot(page, phone, "3-level1");
  r.heapLevelBytes = await heapBytes(page);
  // Trace: hold until the outline is drawn and the colours are offered.
  const before = await page.evaluate(() => window.inkdots.frames.length);
  for (let i = 0; i < 12; i++) {
    await page.evaluate(() => { window.inkdots.frames.length = 0; window.inkdots.work.length = 0; });
    await hold(page, phone, 1500);
    const seen = await page.evaluate(() => ({ frames: window.inkdots.frames.slice(), work: window.inkdots.work.slice() }));
    const fps = frameRate(seen.frames);
    if (fps > (r.traceFps || 0)) {
      r.traceFps = Math.round(fps);
      // The game's own share of a frame (its step and drawing calls); the rest of the frame's
      // time is the browser's, drawing those calls and composing the page.
      r.traceWorkMs = Number(median(seen.work).toFixed(1));
      r.traceFrameMs = Number((1000 / fps).toFixed(1));
    }
    if (i === 0) {
      await shot(page, phone, "4-tracing");
      r.heapTracingBytes = await heapBytes(page);
    }
    // The palette shows once the outline is done: tap each swatch place until painting starts.
    if (await logHas(page, "LEVEL_WIN") || await logHas(page, "Snapshot saved")) break;
    for (const y of SWATCH_YS) {
      await tap(page, phone, 360, y);
      await sleep(300);
    }
  }
  void before;
  check(await waitLog(page, "Snapshot saved", 15000), `${phone.name}: level 1 is finished and its snapshot saved`);
  await sleep(1500);
  await shot(page, phone, "5-complete");
  // The pictures' package came after the first frame, and a picture the game asks for before
  // it is in comes alone, the same bytes.
  const pictures = await page.evaluate(() => ({ at: window.inkdots.picturesIn, first: window.inkdots.firstFrame,
    alone: window.inkdots.picturesAlone }));
  check(pictures.at > pictures.first, `${phone.name}: the levels' pictures came after the first frame (${Math.round(pictures.at - pictures.first)} ms after)`);
  const sample = fs.readdirSync(path.join(webDir, "content", "levels")).filter((f) => f.endsWith(".png")).sort()[7];
  const alone = await page.evaluate((p) => {
    FS.unlink(p);
    const was = window.inkdots.picturesIn;
    window.inkdots.picturesIn = 0;
    const bytes = FS.readFile(p);
    window.inkdots.picturesIn = was;
    return Array.from(bytes);
  }, "/content/levels/" + sample);
  check(Buffer.from(alone).equals(fs.readFileSync(path.join(webDir, "content", "levels", sample))),
    `${phone.name}: a picture asked for before its package is fetched alone, whole (${sample}, ${alone.length} bytes)`);
  r.picturesAfterMs = Math.round(pictures.at - pictures.first);
  r.heapBytes = await heapBytes(page);
  r.synced = await page.evaluate(() => window.inkdots.synced);
  check(r.synced > 0, `${phone.name}: saves reached the browser's storage (${r.synced} syncs)`);

  const reload = async () => {
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.inkdots && window.inkdots.firstFrame > 0, { timeout: 60000 });
    await sleep(4000);
  };
  // One phone brings a drawing of its own, from home.
  let drawing = 0;
  if (phone.drawing) {
    await reload();
    await closeAppOpenAdvert(page, phone);
    drawing = await ownDrawing(page, phone, r);
  }

  // Reload: progress and snapshot kept.
  await reload();
  await shot(page, phone, "6-reloaded");
  await closeAppOpenAdvert(page, phone);
  await shot(page, phone, "6-reloaded-home");
  const kept = await page.evaluate(() => FS.analyzePath("/data/level_1.png").exists);
  check(kept, `${phone.name}: after a reload the snapshot of level 1 is still there`);
  if (drawing) {
    const listed = await drawingFiles(page);
    check(listed.includes(`drawing_${drawing}.json`) &&
      await page.evaluate((p) => FS.analyzePath(p).exists, `/data/level_${drawing}.png`),
      `${phone.name}: after a reload the drawing and its snapshot are still there (${listed.join(", ")})`);
  }
  await tap(page, phone, 150, 1028);  // Gallery
  await sleep(2500);
  await shot(page, phone, "7-gallery");
  await browser.close();

  // A new browser process on the same profile.
  browser = await launch(profile);
  ({ page } = await open(browser, phone, errors));
  await sleep(4000);
  const keptAgain = await page.evaluate(() => FS.analyzePath("/data/level_1.png").exists &&
    FS.analyzePath("/data/prefs.sqlite").exists) && (!drawing || (await drawingFiles(page)).length === 1);
  check(keptAgain, `${phone.name}: a new browser process keeps the progress and the snapshot`);
  await shot(page, phone, "8-new-process");
  fs.writeFileSync(path.join(testDir, `${phone.name}-log.txt`), (await page.evaluate(() => window.inkdots.log.join("\n"))) + "\n");
  await browser.close();

  check(errors.length === 0, `${phone.name}: no console error` + (errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""));
  results.push(r);
}

const mb = (bytes) => (bytes / 1048576).toFixed(0) + " MB";
const download = downloadBytes();
for (const phone of PHONES) await runPhone(phone);
console.log("");
console.log(`budget: first download ${(download / 1e6).toFixed(2)} MB gzip (wasm, js, content) against ${BUDGET.downloadBytes / 1e6} MB`);
for (const r of results) {
  console.log(`budget ${r.phone}: first frame ${r.firstFrameMs} ms after the page's start (budget ${BUDGET.firstFrameMs}); ` +
    `frames while tracing ${r.traceFps}/s (budget ${BUDGET.fps}; anchors in the same run: the home screen ${r.homeFps}/s, ` +
    `a page showing a kept frame texture whole each frame ${r.anchorFps}/s), ` +
    `${r.traceWorkMs} ms of each ${r.traceFrameMs} ms frame in the game; ` +
    `wasm heap ${mb(r.heapBytes)} (budget 96; at home ${mb(r.heapHomeBytes)}, ` +
    `level 1 open ${mb(r.heapLevelBytes)}, tracing ${mb(r.heapTracingBytes)})` +
    (r.drawingMs ? `; own drawing chosen, previewed and played in ${(r.drawingMs / 1000).toFixed(1)} s` : ""));
}
fs.writeFileSync(path.join(testDir, "budgets.json"), JSON.stringify({ downloadBytes: download, phones: results }, null, 1) + "\n");
console.log(`${checks - failures.length} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
