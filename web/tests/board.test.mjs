// The board in a phone's browser, touched with real touches: a finger drags a piece home, a
// reload brings the board back exactly from IndexedDB, and two fingers zoom the board.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, named, openGame, pieces, serve } from './support.mjs';

let server, browser, game;

before(async () => {
  server = await serve();
  browser = await launch();
  game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en', scene: 'Scene Play' } });
  await game.control('wait 8'); // the pieces drop into the trays
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** The latest change time of the board's save files in the data folder (0 when none). */
function savedAt(page) {
  return page.evaluate(() => {
    const fs = Module.FS || globalThis.FS;
    let latest = 0;
    for (const name of fs.readdir('/data'))
      if (/_\d+x\d+\.json$/.test(name)) latest = Math.max(latest, fs.stat('/data/' + name).mtime.getTime());
    return latest;
  });
}

test('a real touch drag moves a border piece home', async () => {
  const state = await game.state();
  assert.equal(state.scene, 'Scene Play');
  const [w, h] = state.window;
  const n = Math.round(Math.sqrt(pieces(state).size));
  const piece = [...pieces(state).values()].find((p) => {
    const border = p.x === 0 || p.y === 0 || p.x === n - 1 || p.y === n - 1;
    const [cx, cy] = p.center;
    return border && p.dock && cx > 0.04 * w && cx < 0.96 * w && cy > 0 && cy < h;
  });
  assert.ok(piece, 'a border piece waits on screen');
  const before = await savedAt(game.page);
  await game.drag(piece.center, piece.home, await game.scale(state));
  await game.control('wait 0.5');
  const moved = pieces(await game.state()).get(`${piece.x},${piece.y}`);
  assert.equal(moved.state, 'Home');
  assert.equal(moved.dock, false);
  assert.ok(Math.hypot(moved.center[0] - piece.home[0], moved.center[1] - piece.home[1]) < 1, 'it sits on its home');
  // The board saves on its own while play goes on; wait for that save to reach IndexedDB.
  for (let i = 0; i < 30 && (await savedAt(game.page)) <= before; ++i) await game.control('wait 0.5');
  assert.ok((await savedAt(game.page)) > before, 'the board was saved after the move');
  await game.page.evaluate(() => window.pellamo.idle());
  await game.shot('phone-portrait-board');
  assert.deepEqual(game.errors, []);
});

test('reloading the page restores the board exactly', async () => {
  const left = pieces(await game.state());
  await game.load(true);
  await game.control('wait 2');
  const back = pieces(await game.state());
  assert.equal(back.size, left.size);
  for (const [cell, was] of left) {
    const now = back.get(cell);
    assert.ok(now, `piece ${cell} came back`);
    assert.equal(now.state, was.state, `piece ${cell}`);
    assert.equal(now.group, was.group, `piece ${cell}`);
    assert.equal(now.dock, was.dock, `piece ${cell}`);
    if (was.dock) continue; // docked pieces come back in a new order
    assert.ok(Math.abs(now.center[0] - was.center[0]) < 0.01 && Math.abs(now.center[1] - was.center[1]) < 0.01,
      `piece ${cell} at ${now.center}, was at ${was.center}`);
  }
  assert.ok([...back.values()].some((p) => p.state === 'Home'));
  assert.deepEqual(game.errors, []);
});

test('a two-finger pinch zooms the board in', async () => {
  const state = await game.state();
  const zoomer = state.nodes.find((n) => n.zoom);
  assert.ok(zoomer, 'the board has a zoom controller');
  assert.ok(zoomer.zoom.level <= 1.0001);
  const board = named(state, 'Board');
  assert.ok(board, 'the board is on screen');
  const [x, y, w, h] = board.rect;
  await game.pinch([x + w / 2, y + h / 2], w / 5, 2.5, await game.scale(state));
  await game.control('wait 0.5');
  const zoom = (await game.state()).nodes.find((n) => n.zoom).zoom;
  assert.ok(zoom.level > 1.2, `zoom level ${zoom.level}`);
  assert.ok(zoom.level <= zoom.max);
  await game.shot('phone-portrait-zoomed');
  assert.deepEqual(game.errors, []);
});

test('the back button leaves the board for the menu and keeps the page', async () => {
  const address = game.page.url();
  await game.page.evaluate(() => history.back());
  await game.control('wait 2');
  assert.equal(game.page.url(), address);
  assert.equal((await game.state()).scene, 'Main Menu');
  assert.deepEqual(game.errors, []);
});
