// What the browser tests and the benchmark share: a static server for the built page, Debian's
// Chromium through puppeteer-core, a phone's viewport, the automation channel and real touches.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startServer } from '../static-server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '..', '..');
/** The folder `make web` leaves the page in; PELLAMO_WEB_DIST points elsewhere. */
export const dist = resolve(process.env.PELLAMO_WEB_DIST || join(repo, 'build-web', 'dist'));

export const phonePortrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const phoneLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

/**
 * Serves `folder` on 127.0.0.1 at a free port, as `make serve-web` does (precompressed copies,
 * ETags, no-cache); resolves with { url, port, requests, close() }.
 */
export function serve(folder = dist, options = {}) {
  if (!existsSync(join(folder, 'index.html'))) throw new Error(`no page in ${folder}: run make web first`);
  return startServer(folder, options);
}

/** A copy of the build to deploy changes into: the small files copied, the large folders linked. */
export function copyOfBuild() {
  const folder = mkdtempSync(join(tmpdir(), 'pellamo-deploy-'));
  for (const name of readdirSync(dist)) {
    if (['pictures', 'Licenses', 'later', 'shots'].includes(name)) symlinkSync(join(dist, name), join(folder, name));
    else cpSync(join(dist, name), join(folder, name), { recursive: true });
  }
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

/**
 * Deploys a new build into `folder`: one text of the package's table changed to one of another
 * length, so every file after it in the .data moves and the .js's offsets move with it (an old
 * .js with this .data, or the other way round, reads the wrong bytes), then the build's last step
 * again (the list of hashes, the worker, the compressed copies).
 */
export function deployChangedText(folder, from, to) {
  const script = join(folder, 'pellamo-jigsaw.js');
  const js = readFileSync(script, 'utf8');
  const found = /loadPackage\((\{"files":.*?"package_uuid":"[^"]*"\})\)/.exec(js);
  if (!found) throw new Error('the script holds no package table');
  const table = JSON.parse(found[1]);
  const data = readFileSync(join(folder, 'pellamo-jigsaw.data'));
  const entry = table.files.find((f) => f.filename.endsWith('/LocalizationData_Pellamo.json'));
  const text = data.subarray(entry.start, entry.end).toString('utf8');
  if (!text.includes(from)) throw new Error(`the table holds no ${from}`);
  const changed = Buffer.from(text.split(from).join(to), 'utf8');
  const shift = changed.length - (entry.end - entry.start);
  const newData = Buffer.concat([data.subarray(0, entry.start), changed, data.subarray(entry.end)]);
  for (const f of table.files) {
    if (f.start > entry.start) f.start += shift;
    if (f.end >= entry.end) f.end += shift;
  }
  table.remote_package_size = newData.length;
  writeFileSync(join(folder, 'pellamo-jigsaw.data'), newData);
  writeFileSync(script, js.replace(found[1], JSON.stringify(table)));
  execFileSync('python3', [join(repo, 'tools', 'web_dist.py'), folder, join(repo, 'web'), join(repo, 'packaging', 'icons')]);
}

/** Debian's chromium: PELLAMO_CHROMIUM when set, else the first browser on PATH. */
export function chromiumPath() {
  if (process.env.PELLAMO_CHROMIUM) return process.env.PELLAMO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium found: run scripts/install-deps.sh chromium or set PELLAMO_CHROMIUM');
}

/** A headless Chromium with a fresh profile; `close()` also removes the profile. */
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'pellamo-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // WebGL on the software rasteriser, as a GPU-less machine has no other.
    '--enable-unsafe-swiftshader',
    '--hide-scrollbars',
    '--mute-audio',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    ignoreDefaultArgs: ['--headless=new'], // ours is plain --headless, above
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/**
 * Opens the page in a phone viewport and waits for the first menu frame. `query` adds game flags
 * (seed, lang, scene). The returned game records page errors and console errors.
 */
export async function openGame(browser, base, { query = {}, viewport = phonePortrait } = {}) {
  const page = await browser.newPage();
  const game = new Game(page, base + '?' + new URLSearchParams(query));
  await page.setViewport(viewport);
  await game.load();
  return game;
}

/** Merges `values` into the game's saved preferences (prefs.json in /data) and waits until they reach IndexedDB. */
export async function writePrefs(game, values) {
  await game.page.evaluate(async (wanted) => {
    const fs = Module.FS || globalThis.FS;
    let current = {};
    try {
      current = JSON.parse(fs.readFile('/data/prefs.json', { encoding: 'utf8' }));
    } catch {
      // a first start has none yet
    }
    fs.writeFile('/data/prefs.json', JSON.stringify({ ...current, ...wanted }));
    await new Promise((done) => fs.syncfs(false, done));
    await window.pellamo.idle();
  }, values);
}

export class Game {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.errors = [];
    this.logs = [];
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push('console error: ' + message.text());
      else this.logs.push(message.text());
    });
    page.on('requestfailed', (request) => this.errors.push('request failed: ' + request.url()));
  }

  /** Loads the page (again, or at another address), then waits for the first frame. */
  async load(reload = false) {
    if (reload === true) await this.page.reload({ waitUntil: 'load' });
    else {
      if (typeof reload === 'string') this.url = reload;
      await this.page.goto(this.url, { waitUntil: 'load' });
    }
    await this.page.waitForFunction(() => window.pellamo && window.pellamo.readyAt !== null, { timeout: 90000, polling: 100 });
    this.touch = await this.page.createCDPSession();
  }

  /** One line of the automation channel; resolves with its JSON answer. */
  control(line) {
    return this.page.evaluate((l) => window.pellamo.control(l), line);
  }

  async state() {
    const state = await this.control('state');
    if (!state.ok) throw new Error('state failed: ' + JSON.stringify(state));
    return state;
  }

  /** CSS pixels per game pixel: the game speaks in the canvas's pixels, touches in the page's. */
  async scale(state) {
    const width = await this.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
    return width / state.window[0];
  }

  /** Real touches (CDP), one real frame after each event; points are in game pixels. */
  async touches(type, points, scale) {
    await this.touch.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(([x, y], id) => ({ x: x * scale, y: y * scale, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
    await this.control('frames 1');
  }

  /** A one-finger drag from `from` to `to` in `steps` moves; resolves with the page's clock (ms) just before the release. */
  async drag(from, to, scale, steps = 16) {
    await this.touches('touchStart', [from], scale);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touches('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]], scale);
    }
    const releasedAt = await this.page.evaluate(() => Date.now());
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.control('frames 2');
    return releasedAt;
  }

  async tap(point, scale) {
    await this.touches('touchStart', [point], scale);
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.control('frames 2');
  }

  /** Two fingers `gap` game pixels apart on a level line through `centre`, spread to `factor` times that. */
  async pinch(centre, gap, factor, scale, steps = 12) {
    const at = (g) => [[centre[0] - g / 2, centre[1]], [centre[0] + g / 2, centre[1]]];
    await this.touches('touchStart', at(gap), scale);
    for (let i = 1; i <= steps; ++i) await this.touches('touchMove', at(gap * (1 + (factor - 1) * (i / steps))), scale);
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.control('frames 2');
  }

  /** Keeps a screenshot of the page in PELLAMO_WEB_SHOTS (or build-web/shots). */
  async shot(name) {
    const folder = process.env.PELLAMO_WEB_SHOTS || join(repo, 'build-web', 'shots');
    mkdirSync(folder, { recursive: true });
    const path = join(folder, name + '.png');
    await this.page.screenshot({ path });
    return path;
  }
}

/** Nodes of a `state` answer that `match` accepts. */
export function nodes(state, match) {
  return state.nodes.filter(match);
}

export function named(state, name) {
  return state.nodes.find((n) => n.name === name) || null;
}

export function middle(node) {
  const [x, y, w, h] = node.rect;
  return [x + w / 2, y + h / 2];
}

/** The pieces of a `state` answer by cell "x,y". */
export function pieces(state) {
  const byCell = new Map();
  for (const n of state.nodes) if (n.piece) byCell.set(`${n.piece.x},${n.piece.y}`, n.piece);
  return byCell;
}
