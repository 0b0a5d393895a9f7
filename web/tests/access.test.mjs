// Playing without sight of the board or without a touch screen, in the browser: a screen reader
// finds a labelled game and hears the live region the game feeds (a placed piece among it), and
// the keyboard alone accepts the terms and opens a puzzle.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openGame, pieces, serve, writePrefs } from './support.mjs';

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** Every name and value the browser's accessibility tree holds, as one list of strings. */
async function accessibleTexts(game) {
  const session = await game.page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.flatMap((n) => [n.name?.value, n.value?.value]).filter((t) => typeof t === 'string' && t !== '');
}

async function settle(game, seconds) {
  for (let t = 0; t < seconds; t += 0.5) await game.control('wait 0.5');
}

test('a screen reader finds the labelled game and hears each placed piece', async () => {
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  await writePrefs(game, { PuzzlePiecesPerSide: 4, TermsAndPrivacyAccepted: 1 });
  await game.load(server.url + '?' + new URLSearchParams({ seed: 7, lang: 'en', scene: 'Scene Play' }));
  await settle(game, 8);
  const state = await game.state();
  const piece = [...pieces(state).values()].find((p) => (p.x === 0 || p.y === 0) && p.dock && p.center[0] > 40 && p.center[0] < state.window[0] - 40);
  assert.ok(piece, 'a border piece waits on screen');
  await game.drag(piece.center, piece.home, await game.scale(state));
  await game.control('wait 0.5');
  await new Promise((done) => setTimeout(done, 200)); // the live region takes its words on a later task
  const texts = await accessibleTexts(game);
  assert.ok(texts.includes('Pellamo Jigsaw'), 'the canvas carries its name: ' + texts.join(' | '));
  assert.ok(texts.some((t) => t === 'Piece placed, 1 of 16'), 'the live region said the placed piece: ' + texts.join(' | '));
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test('the keyboard alone accepts the terms and opens a puzzle', async () => {
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  await writePrefs(game, { TermsAndPrivacyAccepted: 0 }); // a first start, whatever ran before
  await game.load(true);
  await settle(game, 1);
  await game.page.focus('#canvas'); // as Tab would
  const press = async (key) => {
    await game.page.keyboard.press(key);
    await game.control('wait 0.4');
  };
  await press('ArrowDown');
  await press('ArrowDown');
  await press('Enter');
  await settle(game, 1);
  assert.deepEqual((await game.state()).dialogs, [], 'Enter accepted the terms');
  await press('ArrowDown');
  const heard = (await game.state()).announcements;
  assert.match(heard[heard.length - 1] ?? '', /^Today, /, 'the focused tile is read out: ' + JSON.stringify(heard));
  await press('Enter');
  await settle(game, 1.5);
  assert.equal((await game.state()).scene, 'Scene Select Dificulty');
  assert.deepEqual(game.errors, []);
  await game.page.close();
});
