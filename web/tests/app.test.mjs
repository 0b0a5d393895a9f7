// The game installed on a phone: installable, playing offline after one visit (the server gone,
// the network off) with the screen kept on while a board is open, taking up a new build only once
// its save reached IndexedDB and never with one build's script and another's data, saying so in
// words when storage runs out, keeping clear of a notch, and fetching the music and the Korean
// faces after the first menu.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Game, copyOfBuild, deployChangedText, launch, middle, named, openGame, phonePortrait, pieces, serve } from './support.mjs';

let browser;
// A phone at device pixel ratio 2 (many are): the software WebGL of a machine without a GPU paints
// less than half the pixels of ratio 3, and these tests play through several screens.
const phone = { ...phonePortrait, deviceScaleFactor: 2 };

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
});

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
  await tapNamed(game, 'Button Category', 0.5);
  let state = await game.state();
  const scale = await game.scale(state);
  await game.tap(middle(state.nodes.find((n) => n.tile && n.tile.category === true)), scale);
  await settle(game, 0.5);
  state = await game.state();
  const tiles = state.nodes.filter((n) => n.tile && n.tile.category === false).sort((a, b) => a.rect[1] - b.rect[1] || a.rect[0] - b.rect[0]);
  await game.tap(middle(tiles[0]), scale);
  await settle(game, 1);
  if (fresh) await tapNamed(game, 'Size 6', 0.5);
  await tapNamed(game, 'Continue Button', 2);
  state = await game.state();
  assert.equal(state.scene, 'Scene Play');
  return tiles[0].tile.id;
}

/** Drags one waiting border piece home by touch; answers its cell. */
async function movePieceHome(game) {
  const waiting = (state) => {
    const [w, h] = state.window;
    return [...pieces(state).values()].find((p) => {
      const border = p.x === 0 || p.y === 0 || p.x === 5 || p.y === 5;
      return border && p.dock && p.center[0] > 0.04 * w && p.center[0] < 0.96 * w && p.center[1] > 0 && p.center[1] < h;
    });
  };
  // The pieces drop into their trays as the board opens: take one once it lies still.
  let state = await game.state();
  let piece = waiting(state);
  for (let i = 0; i < 20; ++i) {
    await settle(game, 0.5);
    state = await game.state();
    const now = piece && pieces(state).get(`${piece.x},${piece.y}`);
    if (now && now.dock && Math.hypot(now.center[0] - piece.center[0], now.center[1] - piece.center[1]) < 0.5) break;
    piece = waiting(state);
  }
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
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' }, viewport: phone });
  const cdp = await game.page.createCDPSession();
  await installed(game);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.match(manifest.data, /"display": *"fullscreen"/);
  await acceptTerms(game);
  const id = await openFirstPuzzle(game, true);
  assert.equal(await game.page.evaluate(() => window.pellamoApp.screenKeptOn), true, 'the screen stays on while a board is open');
  const first = await movePieceHome(game);
  await leaveBoard(game);
  assert.equal(await game.page.evaluate(() => window.pellamoApp.screenKeptOn), false, 'and dims as it likes on the menu');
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
  const { folder, remove } = copyOfBuild();
  const server = await serve(folder);
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' }, viewport: phone });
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
  remove();
});

test('storage too small for the offline copy or for a save: the player is told in words', async () => {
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
  // The half-stored build was removed again, leaving the room to the saves.
  const usage = await cdp.send('Storage.getUsageAndQuota', { origin: new URL(server.url).origin });
  assert.ok(usage.usage < 1024 * 1024, `${usage.usage} bytes left stored`);
  // The game itself plays on. When IndexedDB refuses a write as a full disk does, the player is told.
  assert.equal((await game.state()).scene, 'Main Menu');
  await game.page.evaluate(() => {
    IDBObjectStore.prototype.put = () => {
      throw new DOMException('The storage is full', 'QuotaExceededError');
    };
  });
  await game.page.$eval('#pellamo-notice button', (b) => b.click());
  await acceptTerms(game); // the accepted terms are saved at once
  await game.page.waitForSelector('#pellamo-notice[data-kind="saveFailed"]', { timeout: 20000 });
  assert.match(await game.page.$eval('#pellamo-notice', (n) => n.textContent), /Fortschritt konnte nicht gespeichert werden/);
  await game.page.close();
  await server.close();
});

test('under a notch the canvas keeps to the safe area, and the game lays out in it', async () => {
  const server = await serve();
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  const cdp = await game.page.createCDPSession();
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await game.page.evaluate(() => window.dispatchEvent(new Event('orientationchange'))); // the page tells SDL once it settled
  await game.page.waitForFunction((h) => document.getElementById('canvas').height === h, { timeout: 10000, polling: 100 }, (phonePortrait.height - 47 - 34) * 3);
  await game.control('wait 0.5');
  const canvas = await game.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(canvas, [0, insets.top, phonePortrait.width, phonePortrait.height - insets.top - insets.bottom]);
  const state = await game.state();
  assert.deepEqual(state.window, [phonePortrait.width * 3, (phonePortrait.height - 47 - 34) * 3]);
  const [w, h] = state.window;
  for (const name of ['Button Discover', 'Button Category', 'Button My_Puzzles']) {
    const [x, y, bw, bh] = named(state, name).rect;
    assert.ok(x >= 0 && y >= 0 && x + bw <= w + 0.5 && y + bh <= h + 0.5, `${name} at ${[x, y, bw, bh]} in ${w}x${h}`);
  }
  await game.shot('phone-notch-menu');
  assert.deepEqual(game.errors, []);
  await game.page.close();
  await server.close();
});

test('the music and the Korean faces come after the first menu, before it for a game in Korean', async () => {
  const server = await serve();
  const english = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  const readyAt = await english.page.evaluate(() => performance.timeOrigin + window.pellamo.readyAt);
  assert.ok(!server.requests.some((r) => r.path.startsWith('/later/') && r.at <= readyAt), 'nothing of later/ before the first menu');
  await english.page.waitForFunction(() => window.pellamoApp.lateFiles !== null, { timeout: 30000, polling: 100 });
  assert.equal(await english.page.evaluate(() => window.pellamoApp.lateFiles), 'arrived');
  assert.ok(await english.page.evaluate(() => Module.FS.stat('/assets/Music/Music.ogg').size > 0));
  await english.page.close();

  const korean = await openGame(browser, server.url, { query: { seed: 7, lang: 'ko' } });
  assert.ok(!korean.logs.some((l) => /Missing font: NanumSquareRound/.test(l)), 'the Korean faces were there for the first menu');
  assert.equal(named(await korean.state(), 'Category').text, '카테고리');
  await korean.shot('phone-korean-menu');
  assert.deepEqual(korean.errors, []);
  await korean.page.close();
  await server.close();
});
