// The game installed on a phone: installable, playing offline after one visit (the server gone,
// the network off), taking up a new build only once its save reached IndexedDB and never with
// one build's script and another's data, and saying so in words when storage runs out.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Game, dist, launch, middle, named, openGame, phonePortrait, pieces, repo, serve } from './support.mjs';

let browser;
const folders = [];

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
  folders.forEach((f) => rmSync(f, { recursive: true, force: true }));
});

/** A copy of the build to deploy changes into: the small files copied, the large folders linked. */
function copyOfBuild() {
  const folder = mkdtempSync(join(tmpdir(), 'pellamo-deploy-'));
  folders.push(folder);
  for (const name of readdirSync(dist)) {
    if (['pictures', 'Licenses', 'later', 'shots'].includes(name)) symlinkSync(join(dist, name), join(folder, name));
    else cpSync(join(dist, name), join(folder, name), { recursive: true });
  }
  return folder;
}

/**
 * Deploys a new build into `folder`: one text of the package's table changed to one of another
 * length, so every file after it in the .data moves and the .js's offsets move with it (an old
 * .js with this .data, or the other way round, reads the wrong bytes), then the build's last step
 * again (the list of hashes, the worker, the compressed copies).
 */
function deployChangedText(folder, from, to) {
  const script = join(folder, 'pellamo-jigsaw.js');
  const js = readFileSync(script, 'utf8');
  const found = /loadPackage\((\{"files":.*?"package_uuid":"[^"]*"\})\)/.exec(js);
  assert.ok(found, 'the script holds the package table');
  const table = JSON.parse(found[1]);
  const data = readFileSync(join(folder, 'pellamo-jigsaw.data'));
  const entry = table.files.find((f) => f.filename.endsWith('/LocalizationData_Pellamo.json'));
  const text = data.subarray(entry.start, entry.end).toString('utf8');
  assert.ok(text.includes(from), `the table holds ${from}`);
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

/** Runs `seconds` of game time in half-second steps, so pictures can land between them. */
async function settle(game, seconds) {
  for (let t = 0; t < seconds; t += 0.5) await game.control('wait 0.5');
}

async function tapNamed(game, name, seconds = 1) {
  const state = await game.state();
  const node = named(state, name);
  assert.ok(node, `${name} is on screen in ${state.scene}`);
  await game.tap(middle(node), await game.scale(state));
  await settle(game, seconds);
}

/** A real tap on the terms dialog's Accept, when it shows. */
async function acceptTerms(game) {
  const state = await game.state();
  if (state.dialogs.some((d) => d.name === 'TermsAndPrivacyDialog')) await tapNamed(game, 'Accept Button');
}

/** From the menu by taps: Categories, the first category, its first puzzle (6 pieces a side when new), Continue. */
async function openFirstPuzzle(game, fresh = false) {
  await tapNamed(game, 'Button Category');
  let state = await game.state();
  const scale = await game.scale(state);
  await game.tap(middle(state.nodes.find((n) => n.tile && n.tile.category === true)), scale);
  await settle(game, 1);
  state = await game.state();
  const tiles = state.nodes.filter((n) => n.tile && n.tile.category === false).sort((a, b) => a.rect[1] - b.rect[1] || a.rect[0] - b.rect[0]);
  await game.tap(middle(tiles[0]), scale);
  await settle(game, 1.5);
  if (fresh) await tapNamed(game, 'Size 6');
  await tapNamed(game, 'Continue Button', 3);
  state = await game.state();
  assert.equal(state.scene, 'Scene Play');
  return tiles[0].tile.id;
}

/** Drags one waiting border piece home by touch; answers its cell. */
async function movePieceHome(game) {
  const state = await game.state();
  const [w, h] = state.window;
  const piece = [...pieces(state).values()].find((p) => {
    const border = p.x === 0 || p.y === 0 || p.x === 5 || p.y === 5;
    return border && p.dock && p.center[0] > 0.04 * w && p.center[0] < 0.96 * w && p.center[1] > 0 && p.center[1] < h;
  });
  assert.ok(piece, 'a border piece waits on screen');
  await game.drag(piece.center, piece.home, await game.scale(state));
  await settle(game, 0.5);
  const cell = `${piece.x},${piece.y}`;
  assert.equal(pieces(await game.state()).get(cell).state, 'Home');
  return cell;
}

/** Waits until a service worker controls the page and holds the build's files. */
async function installed(game) {
  await game.page.waitForFunction(() => navigator.serviceWorker.controller && window.pellamoApp.activated, { timeout: 60000, polling: 100 });
}

/** The cache keys of the pictures the worker keeps. */
function keptPictures(page) {
  return page.evaluate(async () => (await (await caches.open('pellamo-pictures')).keys()).map((r) => r.url));
}

/** Leaves the board by Back (the board saves as it closes) and waits for IndexedDB. */
async function leaveBoard(game) {
  await game.page.evaluate(() => window.pellamo.back());
  await settle(game, 1.5);
  await game.page.evaluate(() => window.pellamo.idle());
}

test('installable with no error, then after one visit it plays offline with the server gone', async () => {
  const server = await serve();
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  const cdp = await game.page.createCDPSession();
  await installed(game);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.match(manifest.data, /"display": *"fullscreen"/);
  await acceptTerms(game);
  const id = await openFirstPuzzle(game, true);
  const first = await movePieceHome(game);
  await leaveBoard(game);
  // The picture the board cut was kept by the worker, though the page may have fetched it first.
  await game.page.waitForFunction(async (pid) => (await (await caches.open('pellamo-pictures')).keys()).some((r) => r.url.includes(pid)), { timeout: 20000, polling: 200 }, id);

  // No server and no network: a setOfflineMode alone would still let the worker's fetches through.
  await server.close();
  await game.page.setOfflineMode(true);
  game.errors.length = 0;
  await game.load(true);
  assert.equal((await game.state()).scene, 'Main Menu');
  assert.equal(await openFirstPuzzle(game), id);
  await settle(game, 1);
  let board = pieces(await game.state());
  assert.equal(board.get(first).state, 'Home', 'the board came back as it was left');
  const second = await movePieceHome(game);
  await leaveBoard(game);

  await game.load(true);
  await openFirstPuzzle(game);
  board = pieces(await game.state());
  assert.equal(board.get(first).state, 'Home');
  assert.equal(board.get(second).state, 'Home', 'the move made offline survived an offline reload');
  assert.ok((await keptPictures(game.page)).some((url) => url.includes(id)));
  assert.deepEqual(game.errors.filter((e) => !e.startsWith('request failed')), []);
  await game.page.close();
});

test('a new build is taken up only after the save reached IndexedDB, with its own files only', async () => {
  const folder = copyOfBuild();
  const server = await serve(folder);
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  await installed(game);
  const oldBuild = await game.page.evaluate(() => window.pellamoApp.build);
  assert.equal(named(await game.state(), 'Category').text, 'Categories');
  await acceptTerms(game);
  await openFirstPuzzle(game, true);
  // A move the board has not saved yet (it saves every 10 s of play, or when it closes).
  const cell = await movePieceHome(game);

  deployChangedText(folder, '"Categories"', '"All the categories"');
  const requestsBefore = server.requests.length;
  const reloaded = game.page.waitForNavigation({ waitUntil: 'load', timeout: 60000 });
  await game.page.evaluate(() => window.pellamoApp.checkForUpdate());
  await reloaded;
  await game.page.waitForFunction(() => window.pellamo && window.pellamo.readyAt !== null, { timeout: 60000, polling: 100 });
  await settle(game, 1);

  const update = JSON.parse(await game.page.evaluate(() => sessionStorage.getItem('pellamo-update')));
  assert.equal(update.from, oldBuild, 'the old build saved, then let the new one take over');
  const newBuild = await game.page.evaluate(() => window.pellamoApp.build);
  assert.notEqual(newBuild, oldBuild);
  // The new script read the new package: the changed text and the others show.
  const menu = await game.state();
  assert.equal(named(menu, 'Category').text, 'All the categories');
  assert.equal(named(menu, 'Discover').text, 'Discover');
  // Only what changed came over the network: the package and the script, not the wasm again.
  const fetched = server.requests.slice(requestsBefore).filter((r) => r.status === 200).map((r) => r.path);
  assert.ok(fetched.includes('/pellamo-jigsaw.data') && fetched.includes('/pellamo-jigsaw.js'), fetched.join(' '));
  assert.ok(!fetched.includes('/pellamo-jigsaw.wasm'), 'the unchanged wasm came from the cache');
  // The old build's entries are gone.
  const keys = await game.page.evaluate(async () => (await (await caches.open('pellamo-shell')).keys()).map((r) => r.url));
  const files = JSON.parse(readFileSync(join(folder, 'pellamo-files.json'), 'utf8'));
  assert.equal(keys.length, Object.keys(files.shell).length);

  await openFirstPuzzle(game);
  assert.equal(pieces(await game.state()).get(cell).state, 'Home', 'the move made before the update was saved first');
  assert.deepEqual(game.errors, []);
  await game.page.close();
  await server.close();
});

test('storage too small for the offline copy: the player is told in words', async () => {
  const server = await serve();
  const page = await browser.newPage();
  await page.setViewport(phonePortrait);
  // 5 MB (while this session lasts): the save fits, the game's 11 MB of files do not.
  const cdp = await page.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: 5 * 1024 * 1024 });
  const game = new Game(page, server.url + '?seed=7&lang=de');
  await game.load();
  await game.page.waitForSelector('#pellamo-notice', { timeout: 60000 });
  const notice = await game.page.$eval('#pellamo-notice', (n) => ({ kind: n.dataset.kind, text: n.textContent }));
  assert.equal(notice.kind, 'installFailed');
  assert.match(notice.text, /Speicher des Handys ist voll/);
  await game.shot('phone-storage-full-notice');
  // The game itself plays on.
  assert.equal((await game.state()).scene, 'Main Menu');
  await game.page.close();
  await server.close();
});
