// The page on a phone: the game boots without a page or console error at the device pixel ratio,
// takes a real tap on its terms dialog, hears Escape as Back once, and lays its menu out again
// when the phone turns to landscape.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, middle, named, openGame, phoneLandscape, phonePortrait, serve } from './support.mjs';

let server, browser, game;

before(async () => {
  server = await serve();
  browser = await launch();
  game = await openGame(browser, server.url, { query: { seed: 3, lang: 'en' } });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('the game boots to the menu with no page error, its canvas sharp at the device pixel ratio', async () => {
  await game.control('wait 1');
  const state = await game.state();
  assert.equal(state.scene, 'Main Menu');
  const canvas = await game.page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, css: [r.width, r.height], scrolls: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.deepEqual(canvas.css, [phonePortrait.width, phonePortrait.height]);
  assert.equal(canvas.width, phonePortrait.width * phonePortrait.deviceScaleFactor);
  assert.equal(canvas.height, phonePortrait.height * phonePortrait.deviceScaleFactor);
  assert.equal(canvas.scrolls, false);
  // The game lays out for the whole canvas, in its pixels.
  assert.deepEqual(state.window, [canvas.width, canvas.height]);
  assert.ok(named(state, 'Button Category'), 'the menu has its large buttons');
  await game.shot('phone-portrait-menu');
  assert.deepEqual(game.errors, []);
});

test('a real tap accepts the terms, and the first touch lets the audio play', async () => {
  let state = await game.state();
  assert.deepEqual(state.dialogs.map((d) => d.name), ['TermsAndPrivacyDialog']);
  const scale = await game.scale(state);
  await game.tap(middle(named(state, 'Accept Button')), scale);
  await game.control('wait 1');
  state = await game.state();
  assert.deepEqual(state.dialogs, []);
  const audio = await game.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  assert.ok(audio === 'running' || audio === 'none', `audio context is ${audio} after a touch`);
  assert.deepEqual(game.errors, []);
});

test('Escape and the browser back button are Back, each heard once', async () => {
  let state = await game.state();
  const scale = await game.scale(state);
  await game.tap(middle(named(state, 'Button Category')), scale);
  await game.control('wait 1');
  state = await game.state();
  const category = state.nodes.find((n) => n.tile && n.tile.category === true);
  assert.ok(category, 'the categories are shown');
  await game.tap(middle(category), scale);
  await game.control('wait 1');
  state = await game.state();
  assert.ok(state.nodes.some((n) => n.tile && n.tile.category === false), 'a category opened its pictures');

  // One Escape goes back one step: to the categories, not beyond them.
  await game.page.keyboard.press('Escape');
  await game.control('wait 1');
  state = await game.state();
  assert.equal(state.scene, 'Main Menu');
  assert.ok(state.nodes.some((n) => n.tile && n.tile.category === true), 'Escape went back to the categories');
  assert.ok(!state.nodes.some((n) => n.tile && n.tile.category === false));

  // The back button does the same and leaves the page where it is.
  await game.tap(middle(state.nodes.find((n) => n.tile && n.tile.category === true)), scale);
  await game.control('wait 1');
  const address = game.page.url();
  await game.page.evaluate(() => history.back());
  await game.control('wait 1');
  state = await game.state();
  assert.equal(game.page.url(), address);
  assert.ok(state.nodes.some((n) => n.tile && n.tile.category === true), 'back went back to the categories');
  assert.deepEqual(game.errors, []);
});

test('turning the phone to landscape lays the menu out again for the new shape', async () => {
  const portrait = await game.state();
  const before = named(portrait, 'Button Category').rect;
  await game.page.setViewport(phoneLandscape);
  await game.control('wait 0.5');
  const landscape = await game.state();
  const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(canvas, [phoneLandscape.width * 3, phoneLandscape.height * 3]);
  assert.deepEqual(landscape.window, canvas);
  const [w, h] = landscape.window;
  const now = named(landscape, 'Button Category').rect;
  assert.notDeepEqual(now, before);
  // Every large button stands wholly on the screen.
  for (const name of ['Button Discover', 'Button Category', 'Button My_Puzzles']) {
    const [x, y, bw, bh] = named(landscape, name).rect;
    assert.ok(x >= 0 && y >= 0 && x + bw <= w + 0.5 && y + bh <= h + 0.5, `${name} at ${[x, y, bw, bh]} in ${w}x${h}`);
  }
  await game.shot('phone-landscape-menu');
  await game.page.setViewport(phonePortrait);
  await game.control('wait 0.5');
  assert.deepEqual((await game.state()).window, [phonePortrait.width * 3, phonePortrait.height * 3]);
  assert.deepEqual(game.errors, []);
});
