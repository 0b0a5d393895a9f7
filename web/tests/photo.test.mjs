// "Add a photo" in a phone's browser: a real tap on the add-a-photo tile opens the browser's file
// chooser, and the chosen JPEG becomes a puzzle of the player's own in My Puzzles; a file over
// the 50 MB limit is refused by the page before it is read; a request that finds the tap's
// activation gone waits for the next tap.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readdirSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, middle, named, openGame, repo, serve, writePrefs } from './support.mjs';

let server, browser, game, folder;

before(async () => {
  server = await serve();
  browser = await launch();
  folder = mkdtempSync(join(tmpdir(), 'pellamo-photos-'));
  game = await openGame(browser, server.url, { query: { seed: 5, lang: 'en' } });
  await writePrefs(game, { TermsAndPrivacyAccepted: 1 });
  await game.load(true);
  await game.control('wait 1');
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

/** Every text on screen (the toast among them). */
function texts(state) {
  return state.nodes.filter((n) => typeof n.text === 'string').map((n) => n.text);
}

/** Taps the add-a-photo tile with a real touch and answers the file chooser it opens with `file`. */
async function chooseOnTile(file) {
  const state = await game.state();
  const tile = named(state, 'Add Photo Tile');
  assert.ok(tile, 'My Puzzles shows the add-a-photo tile');
  const scale = await game.scale(state);
  const chooser = game.page.waitForFileChooser({ timeout: 15000 });
  await game.tap(middle(tile), scale);
  const opened = await chooser;
  assert.equal(opened.isMultiple(), false);
  await opened.accept([file]);
}

/** Runs frames until `done(state)` holds (the import lands a frame after the page hands it over). */
async function until(done, what) {
  for (let i = 0; i < 60; ++i) {
    const state = await game.state();
    if (done(state)) return state;
    await game.control('wait 0.25');
  }
  assert.fail('timed out waiting for ' + what);
}

test('the tile says to tap, and a tap opens the chooser whose JPEG becomes an own puzzle', async () => {
  let state = await game.state();
  const scale = await game.scale(state);
  await game.tap(middle(named(state, 'Button My_Puzzles')), scale);
  await game.control('wait 1');
  state = await game.state();
  assert.equal(named(state, 'Add Photo Tile').addPhoto.busy, false);
  assert.ok(texts(state).includes('Tap to choose a JPEG or PNG'), 'the web hint, not the drop hint');
  assert.ok(!state.nodes.some((n) => n.tile && n.tile.own === true), 'no own puzzle yet');
  assert.equal(await game.page.$eval('input[type=file]', (i) => i.accept), 'image/jpeg,image/png');

  // A name with folders' and odd characters in it must still land as one plain file.
  const photo = join(folder, '..Holiday: at *the* sea?.jpg');
  copyFileSync(join(repo, 'assets', 'Images', 'Sea', firstJpeg('Sea')), photo);
  await chooseOnTile(photo);
  state = await until((s) => s.nodes.some((n) => n.tile && n.tile.own === true), 'the own puzzle tile');
  assert.ok(texts(state).includes('Your photo is ready to play!'), 'the toast says the photo is ready');
  const own = state.nodes.filter((n) => n.tile && n.tile.own === true);
  assert.equal(own.length, 1);
  assert.equal(own[0].tile.categoryName, 'MyPhotos');
  const imported = game.logs.find((line) => line.includes('Importing own photo: '));
  assert.match(imported, /Importing own photo: \/tmp\/import\/\d+-Holiday_ at _the_ sea_\.jpg$/);
  // The chosen file's copy in the page's memory goes once the game has read it.
  const left = await game.page.evaluate(() => {
    const fs = Module.FS || globalThis.FS;
    return fs.readdir('/tmp/import').filter((n) => n !== '.' && n !== '..');
  });
  assert.deepEqual(left, []);
  // The picture is kept in the saved data, which reaches IndexedDB.
  await game.page.evaluate(() => window.pellamo.idle());
  await game.shot('photo-imported');
  assert.deepEqual(game.errors, []);
});

test('a file over 50 MB is refused by the page with a toast, and nothing is added', async () => {
  const big = join(folder, 'huge.jpg');
  writeFileSync(big, '');
  truncateSync(big, 50 * 1024 * 1024 + 1); // sparse: the page must refuse it by its size alone
  const before = (await game.state()).nodes.filter((n) => n.tile && n.tile.own === true).length;
  await chooseOnTile(big);
  const state = await until((s) => texts(s).includes('That file is over 50 MB, too big to add'), 'the refusal toast');
  assert.equal(state.nodes.filter((n) => n.tile && n.tile.own === true).length, before);
  assert.ok(!game.logs.some((line) => line.includes('huge.jpg')), 'the game was never handed the file');
  assert.deepEqual(game.errors, []);
});

test('a request that comes after the tap\'s activation ran out opens the chooser on the next tap', async () => {
  await new Promise((wake) => setTimeout(wake, 5500)); // Chromium's transient activation lasts 5 s
  const { result } = await game.touch.send('Runtime.evaluate', {
    expression: '[navigator.userActivation.isActive, Module.pellamoPickPhoto()]',
    returnByValue: true,
    userGesture: false,
  });
  assert.deepEqual(result.value, [false, true], 'no activation left, and the page kept the request');
  const state = await game.state();
  const [x, y, w, h] = named(state, 'Menu Scroll').rect;
  const chooser = game.page.waitForFileChooser({ timeout: 15000 });
  await game.tap([x + w / 2, y + h * 0.8], await game.scale(state)); // an empty part of My Puzzles
  const opened = await chooser;
  await opened.cancel();
  assert.deepEqual(game.errors, []);
});

/** The first puzzle picture of a category in the repository, by name. */
function firstJpeg(category) {
  return readdirSync(join(repo, 'assets', 'Images', category))
    .filter((n) => n.endsWith('.jpg'))
    .sort()[0];
}
