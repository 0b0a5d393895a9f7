// The board's optional aids in a phone's browser, touched with real touches on a 20x20 board: the
// play-time clock on the top bar and the ghost picture (both switched on in the preferences), the
// tray sort (edge pieces first, every piece once) and the map of the zoomed board, whose tap
// moves the view.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, middle, named, openGame, pieces, serve, writePrefs } from './support.mjs';

let server, browser, game;

before(async () => {
  server = await serve();
  browser = await launch();
  game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  await writePrefs(game, { PuzzlePiecesPerSide: 20, TermsAndPrivacyAccepted: 1, ShowTimer: 1, GhostImage: 1 });
  await game.load(server.url + '?' + new URLSearchParams({ seed: 7, lang: 'en', scene: 'Scene Play' }));
  for (let t = 0; t < 14; t += 0.5) await game.control('wait 0.5'); // the picture arrives, the pieces drop in
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const withField = (state, field) => state.nodes.find((n) => field in n);

test('the clock runs on the top bar and the ghost picture lies under the pieces', async () => {
  const first = withField(await game.state(), 'timer').timer;
  assert.equal(typeof first, 'number');
  await game.control('wait 3');
  const state = await game.state();
  assert.ok(withField(state, 'timer').timer >= first + 2, 'the clock did not run');
  assert.equal(withField(state, 'ghost').ghost.shown, true);
  assert.deepEqual(game.errors, []);
});

test('a tap on the sort button puts every edge piece first and keeps every piece once', async () => {
  const before = await game.state();
  const button = before.nodes.find((n) => n.components.includes('TraySortButton'));
  assert.ok(button && button.boardButton.enabled, 'the sort button is offered');
  await game.tap(middle(button), await game.scale(before));
  await game.control('wait 1');
  const waiting = [...pieces(await game.state()).values()].filter((p) => p.dock && p.state === 'Docked');
  assert.equal(waiting.length, 400);
  // Read across the trays: the first dock of every tray, then the second ones, and so on.
  const trays = new Map();
  for (const p of waiting) {
    const row = Math.round(p.center[1] / 20);
    if (!trays.has(row)) trays.set(row, []);
    trays.get(row).push(p);
  }
  const rows = [...trays.values()].map((t) => t.sort((a, b) => a.center[0] - b.center[0]));
  const order = [];
  for (let i = 0; i < Math.max(...rows.map((r) => r.length)); ++i) for (const r of rows) if (i < r.length) order.push(r[i]);
  assert.equal(new Set(order.map((p) => `${p.x},${p.y}`)).size, 400);
  const edge = (p) => p.x === 0 || p.y === 0 || p.x === 19 || p.y === 19;
  order.forEach((p, i) => assert.equal(edge(p), i < 76, `place ${i}: ${p.x},${p.y}`));
  await game.shot('phone-portrait-sorted');
  assert.deepEqual(game.errors, []);
});

test('a zoomed big board shows its map, and a tap on the map moves the view there', async () => {
  const state = await game.state();
  const [x, y, w, h] = named(state, 'Board Viewport').rect;
  await game.pinch([x + w / 2, y + h / 2], w / 5, 3, await game.scale(state));
  await game.control('wait 1');
  const zoomed = await game.state();
  assert.equal(withField(zoomed, 'map').map.shown, true);
  const [mx, my, mw, mh] = named(zoomed, 'Map').rect;
  await game.tap([mx + 0.9 * mw, my + 0.1 * mh], await game.scale(zoomed)); // the board's top-right corner
  await game.control('wait 1');
  const visible = withField(await game.state(), 'map').map.visible;
  assert.ok(visible[2] > 0.88 && visible[3] > 0.88, `in view: ${visible}`);
  await game.shot('phone-portrait-map');
  assert.deepEqual(game.errors, []);
});
