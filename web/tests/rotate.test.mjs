// Turned pieces in a phone's browser: a board with "Rotate pieces" on starts with turned pieces, a
// real tap on a waiting piece turns it a quarter clockwise, and a reload brings every turn back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openGame, pieces, serve, writePrefs } from './support.mjs';

let server, browser, game;

before(async () => {
  server = await serve();
  browser = await launch();
  game = await openGame(browser, server.url, { query: { seed: 5, lang: 'en' } });
  await writePrefs(game, { PuzzlePiecesPerSide: 5, TermsAndPrivacyAccepted: 1, RotatePieces: 1, CutStyle: 'wavy' });
  await game.load(server.url + '?' + new URLSearchParams({ seed: 5, lang: 'en', scene: 'Scene Play' }));
  for (let t = 0; t < 8; t += 0.5) await game.control('wait 0.5'); // the picture arrives, the pieces drop
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('a tap turns a waiting piece and a reload brings every turn back', async () => {
  const state = await game.state();
  assert.equal(state.scene, 'Scene Play');
  const [w, h] = state.window;
  const all = [...pieces(state).values()];
  assert.ok(all.filter((p) => p.rotation !== 0).length > all.length / 3, 'pieces start turned');
  const piece = all.find((p) => p.dock && p.center[0] > 0.1 * w && p.center[0] < 0.9 * w && p.center[1] < h);
  assert.ok(piece, 'a piece waits on screen');
  await game.tap(piece.center, await game.scale(state));
  await game.control('wait 0.5');
  const turned = pieces(await game.state()).get(`${piece.x},${piece.y}`);
  assert.equal(turned.rotation, (piece.rotation + 90) % 360);
  await game.shot('phone-portrait-turned');
  // One piece laid loose on the board, so the board has something to save; then a reload.
  const board = (await game.state()).nodes.find((n) => n.name === 'Board');
  const [bx, by, bw, bh] = board.rect;
  const loose = [...pieces(await game.state()).values()].find(
    (p) => p.dock && p.center[0] > 0.1 * w && p.center[0] < 0.9 * w && p.center[1] < h && `${p.x},${p.y}` !== `${piece.x},${piece.y}`);
  assert.ok(loose, 'another piece waits on screen');
  await game.drag(loose.center, [bx + bw * 0.3, by + bh * 0.4], await game.scale(state));
  await game.control('wait 11'); // the autosave comes within 10 s of a change
  await game.page.evaluate(() => window.pellamo.idle());
  const left = pieces(await game.state());
  await game.load(true);
  for (let t = 0; t < 3; t += 0.5) await game.control('wait 0.5');
  const back = pieces(await game.state());
  assert.equal(back.size, left.size);
  for (const [cell, was] of left) assert.equal(back.get(cell)?.rotation, was.rotation, `piece ${cell}`);
  assert.equal(back.get(`${piece.x},${piece.y}`).rotation, turned.rotation);
  assert.deepEqual(game.errors, []);
});
