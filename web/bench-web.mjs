// The web build against the native one, in the same run: the time from page load (or process
// start) to the first menu frame, and the frame of a 15x15 board (the mean of 600 frames' own
// work, with and without drawing: the browser's clock is coarse, a mean still reads below it),
// each as a web/native ratio. Also the size of the download.
// Usage: node web/bench-web.mjs [--native build/pellamo-jigsaw] [--runs 3] [--json out.json]
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { gzipSync } from 'node:zlib';
import { dist, launch, openGame, phonePortrait, repo, serve, writePrefs } from './tests/support.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const nativeGame = resolve(option('native', join(repo, 'build', 'pellamo-jigsaw')));
const runs = Number(option('runs', 3));
const out = resolve(option('json', join(repo, 'build-web', 'bench-web.json')));
const side = 15;
const timedFrames = 600;
const prefs = { PuzzlePiecesPerSide: side, PuzzleComplexity: 2, TermsAndPrivacyAccepted: 1 };
// The web canvas's pixels on the phone the tests use, so both builds lay out the same screen.
const pixels = `${phonePortrait.width * phonePortrait.deviceScaleFactor}x${phonePortrait.height * phonePortrait.deviceScaleFactor}`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

/** The native game headless through its automation channel. */
class NativeGame {
  constructor(args) {
    this.data = mkdtempSync(join(tmpdir(), 'pellamo-bench-'));
    if (args.prefs) writeFileSync(join(this.data, 'prefs.json'), JSON.stringify(args.prefs));
    const flags = ['--headless', '--control', '--seed', '7', '--lang', 'en', '--window', pixels, '--data-dir', this.data];
    if (args.scene) flags.push('--scene', args.scene);
    this.started = performance.now();
    this.child = spawn(nativeGame, flags, { stdio: ['pipe', 'pipe', 'ignore'] });
    this.answers = [];
    this.waiting = [];
    createInterface({ input: this.child.stdout }).on('line', (line) => {
      const next = this.waiting.shift();
      if (next) next(JSON.parse(line));
    });
  }
  control(line) {
    return new Promise((done) => {
      this.waiting.push(done);
      this.child.stdin.write(line + '\n');
    });
  }
  async close() {
    await this.control('quit');
    await new Promise((done) => this.child.once('exit', done));
    rmSync(this.data, { recursive: true, force: true });
  }
}

async function nativeRun() {
  const menu = new NativeGame({ prefs: { TermsAndPrivacyAccepted: 1 } });
  await menu.control('frames 1');
  const loadMs = performance.now() - menu.started;
  await menu.close();
  const board = new NativeGame({ prefs, scene: 'Scene Play' });
  await board.control('wait 8');
  const frame = await board.control(`frametime ${timedFrames}`);
  await board.close();
  return { loadMs, frame };
}

async function webRun(browser, base) {
  const game = await openGame(browser, base, { query: { seed: 7, lang: 'en' } });
  const loadMs = await game.page.evaluate(() => window.pellamo.readyAt);
  // The board's size and the accepted terms go into the saved preferences, then the page opens
  // on the board, as the native run starts with its prefs.json.
  await writePrefs(game, prefs);
  await game.page.close();
  const board = await openGame(browser, base, { query: { seed: 7, lang: 'en', scene: 'Scene Play' } });
  await board.control('wait 8');
  const frame = await board.control(`frametime ${timedFrames}`);
  const errors = board.errors;
  await board.page.close();
  return { loadMs, frame, errors };
}

function downloadSize() {
  let bytes = 0;
  let gzipped = 0;
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (!path.startsWith(join(dist, 'pictures'))) {
        bytes += statSync(path).size;
        gzipped += gzipSync(readFileSync(path), { level: 6 }).length;
      }
    }
  };
  walk(dist);
  let pictures = 0;
  try {
    for (const name of readdirSync(join(dist, 'pictures'), { recursive: true })) {
      const path = join(dist, 'pictures', name);
      if (statSync(path).isFile()) pictures += statSync(path).size;
    }
  } catch {
    // no lazily fetched pictures in this build
  }
  return { firstLoadBytes: bytes, firstLoadGzipBytes: gzipped, picturesBytes: pictures };
}

const server = await serve();
const browser = await launch();
const native = [];
const web = [];
try {
  for (let i = 0; i < runs; ++i) {
    native.push(await nativeRun());
    web.push(await webRun(browser, server.url));
  }
} finally {
  await browser.close();
  await server.close();
}

const pick = (list, f) => median(list.map(f));
const result = {
  runs,
  board: `${side}x${side}`,
  screen: pixels,
  load_ms: { web: pick(web, (r) => r.loadMs), native: pick(native, (r) => r.loadMs) },
  frame_ms: { web: pick(web, (r) => r.frame.frame_ms.mean), native: pick(native, (r) => r.frame.frame_ms.mean) },
  update_ms: { web: pick(web, (r) => r.frame.update_ms.mean), native: pick(native, (r) => r.frame.update_ms.mean) },
  frame_p99_ms: { web: pick(web, (r) => r.frame.frame_ms.p99), native: pick(native, (r) => r.frame.frame_ms.p99) },
  download: downloadSize(),
  pageErrors: web.flatMap((r) => r.errors),
};
for (const key of ['load_ms', 'frame_ms', 'update_ms', 'frame_p99_ms'])
  result[key].ratio = Math.round((result[key].web / Math.max(result[key].native, 1e-3)) * 100) / 100;

mkdirSync(resolve(out, '..'), { recursive: true });
writeFileSync(out, JSON.stringify(result, null, 2) + '\n');
const row = (label, key) =>
  console.log(`${label.padEnd(40)} web ${result[key].web.toFixed(2).padStart(9)}  native ${result[key].native.toFixed(2).padStart(9)}  web/native ${result[key].ratio}`);
row('page load to first menu frame, ms', 'load_ms');
row(`${side}x${side} board frame (mean), ms`, 'frame_ms');
row(`${side}x${side} frame without drawing (mean), ms`, 'update_ms');
row(`${side}x${side} board frame (p99), ms`, 'frame_p99_ms');
const mb = (b) => (b / 1048576).toFixed(2) + ' MB';
console.log(`download: ${mb(result.download.firstLoadBytes)} before the first menu (${mb(result.download.firstLoadGzipBytes)} gzipped), pictures ${mb(result.download.picturesBytes)} fetched when shown`);
console.log(`written to ${out}`);
if (result.pageErrors.length) {
  console.error(result.pageErrors.join('\n'));
  process.exitCode = 1;
}
