// The board in a phone's browser, touched with real touches: a finger drags a piece home and lays
// another loose, a reload brings the board back exactly from IndexedDB, and two fingers zoom it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, named, openGame, pieces, serve, writePrefs } from './support.mjs';

let server, browser, game;

before(async () => {
  server = await serve();
  browser = await launch();
  // A board big enough to zoom (a small one shows whole at once), its terms already accepted.
  game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  await writePrefs(game, { PuzzlePiecesPerSide: 10, TermsAndPrivacyAccepted: 1 });
  await game.load(server.url + '?' + new URLSearchParams({ seed: 7, lang: 'en', scene: 'Scene Play' }));
  await settle(game, 8); // the picture arrives, the pieces drop into the trays
});

/**
 * Runs `seconds` of game time in half-second commands. One command runs its frames in a single
 * task of the page, so a picture the board is still downloading could not land during a long one;
 * between commands the page gets its turn, as it does between a player's frames.
 */
async function settle(game, seconds) {
  for (let t = 0; t < seconds; t += 0.5) await game.control('wait 0.5');
}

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

test('a real touch drag moves a border piece home and lays another loose on the board', async () => {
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
  await game.drag(piece.center, piece.home, await game.scale(state));
  await game.control('wait 0.5');
  const moved = pieces(await game.state()).get(`${piece.x},${piece.y}`);
  assert.equal(moved.state, 'Home');
  assert.equal(moved.dock, false);
  assert.ok(Math.hypot(moved.center[0] - piece.home[0], moved.center[1] - piece.home[1]) < 1, 'it sits on its home');
  // Another is laid loose on the board, far from its home, where the pinch below will not touch it.
  const [bx, by, bw, bh] = named(state, 'Board').rect;
  const rest = [bx + bw * 0.25, by + bh * 0.8];
  const loose = [...pieces(await game.state()).values()].find((p) => {
    const [cx, cy] = p.center;
    const far = Math.hypot(p.home[0] - rest[0], p.home[1] - rest[1]) > (3 * bw) / n;
    return p.dock && far && cx > 0.04 * w && cx < 0.96 * w && cy > 0 && cy < h;
  });
  assert.ok(loose, 'another piece waits on screen');
  const droppedAt = await game.drag(loose.center, rest, await game.scale(state));
  await game.control('wait 0.5');
  const lying = pieces(await game.state()).get(`${loose.x},${loose.y}`);
  assert.equal(lying.state, 'Dragging');
  assert.equal(lying.dock, false);
  // The board saves on its own while play goes on (at most every 10 s): wait for a save made
  // after the last drop.
  for (let i = 0; i < 60 && (await savedAt(game.page)) <= droppedAt; ++i) await game.control('wait 0.5');
  assert.ok((await savedAt(game.page)) > droppedAt, 'the board was saved after the last drop');
  await game.page.evaluate(() => window.pellamo.idle());
  await game.shot('phone-portrait-board');
  assert.deepEqual(game.errors, []);
});

test('reloading the page restores the board exactly', async () => {
  const leftState = await game.state();
  const left = pieces(leftState);
  await game.load(true);
  await settle(game, 2);
  const backState = await game.state();
  const back = pieces(backState);
  // The board's own place on screen may settle a hundredth of a pixel differently from one run
  // to the next (frames follow the wall clock here); the pieces must lie exactly where they lay on it.
  const [lx, ly] = named(leftState, 'Board').rect;
  const [bx, by] = named(backState, 'Board').rect;
  assert.equal(back.size, left.size);
  for (const [cell, was] of left) {
    const now = back.get(cell);
    assert.ok(now, `piece ${cell} came back`);
    assert.equal(now.state, was.state, `piece ${cell}`);
    assert.equal(now.group, was.group, `piece ${cell}`);
    assert.equal(now.dock, was.dock, `piece ${cell}`);
    if (was.dock) continue; // docked pieces come back in a new order
    const dx = now.center[0] - bx - (was.center[0] - lx);
    const dy = now.center[1] - by - (was.center[1] - ly);
    assert.ok(Math.abs(dx) < 0.02 && Math.abs(dy) < 0.02, `piece ${cell} at ${now.center} on the board at ${[bx, by]}, was at ${was.center} on ${[lx, ly]}`);
  }
  assert.ok([...back.values()].some((p) => p.state === 'Home'));
  assert.ok([...back.values()].some((p) => p.state === 'Dragging' && !p.dock), 'the loose piece came back');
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
