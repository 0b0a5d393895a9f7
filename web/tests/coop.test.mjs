// Play together across a native game and a phone's browser: the native game opens a room on a
// real game server (PostgreSQL, Redis and one server copy started for this test), the browser
// joins it by real touches on the Join card's keypad, and pieces placed on either board arrive
// on the other.
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { launch, middle, named, openGame, pieces, repo, serve, writePrefs } from './support.mjs';

const serverExe = join(repo, 'build', 'pellamo-server');
const gameExe = join(repo, 'build', 'pellamo-jigsaw');
const postgres = existsSync('/usr/lib/postgresql') &&
  readdirSync('/usr/lib/postgresql').some((v) => existsSync(`/usr/lib/postgresql/${v}/bin/postgres`));
const why = !existsSync(serverExe) || !existsSync(gameExe) ? 'build the native game and server first (make build)'
  : !postgres ? 'PostgreSQL is not installed' : '';

/** The native game on its automation channel: one line in, one JSON answer out. */
class NativeGame {
  constructor(args) {
    this.child = spawn(gameExe, ['--headless', '--control', '--lang', 'en', '--seed', '3', ...args], {
      stdio: ['pipe', 'pipe', 'ignore'],
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    });
    this.answers = [];
    this.waiting = [];
    createInterface({ input: this.child.stdout }).on('line', (line) => {
      const next = this.waiting.shift();
      if (next) next(JSON.parse(line));
    });
  }
  command(line) {
    return new Promise((done) => {
      this.waiting.push(done);
      this.child.stdin.write(line + '\n');
    });
  }
  async tap(name, seconds = 1) {
    const node = named(await this.command('state'), name);
    assert.ok(node, 'no ' + name + ' on the native screen');
    const [x, y] = middle(node);
    await this.command(`tap ${x} ${y}`);
    await this.command(`wait ${seconds}`);
  }
}

let dir, page, browser, native, serverUrl;

before(async () => {
  if (why) return;
  page = await serve();
  dir = mkdtempSync(join(tmpdir(), 'pellamo-coop-'));
  chmodSync(dir, 0o755); // PostgreSQL runs as its own user, which must reach its folder
  // The server copy lets the page's origin in (CORS), as a real deployment names its pages.
  const origin = new URL(page.url).origin;
  const up = execFileSync(join(repo, 'scripts', 'online.sh'), ['up', join(dir, 'engines'), serverExe, '1'], {
    env: { ...process.env, PELLAMO_CORS_ORIGINS: origin },
    encoding: 'utf8',
  });
  serverUrl = /server (http:\/\/\S+)/.exec(up)[1];
  browser = await launch();
  native = new NativeGame(['--data-dir', join(dir, 'native'), '--online', serverUrl]);
});

after(async () => {
  if (native) await native.command('quit');
  await browser?.close();
  await page?.close();
  if (dir) {
    execFileSync(join(repo, 'scripts', 'online.sh'), ['down', join(dir, 'engines')]);
    rmSync(dir, { recursive: true, force: true });
  }
});

/**
 * Polls `check` on fresh `state` answers of the page, giving both games real time in between (the
 * native one runs frames too: its ops go out one after another as their answers land).
 */
async function until(game, check, tries = 60) {
  for (let i = 0; i < tries; ++i) {
    const state = await game.state();
    if (check(state)) return state;
    await game.control('wait 0.25');
    if (native) await native.command('frames 3');
    await new Promise((r) => setTimeout(r, 50));
  }
  return null;
}

test('a browser joins a native game room by touches and both boards share their pieces', { skip: why || false }, async () => {
  // The native player opens a room for the first Discover picture (not the daily, which with a
  // server opens the compared daily) at the size the game starts with.
  await native.command('wait 1');
  await native.tap('Accept Button');
  await native.tap('Button Discover');
  const menu = await native.command('state');
  const tile = menu.nodes.find((n) => n.tile && n.tile.category !== true && !n.tile.daily && n.rect[1] > 150);
  const [tx, ty] = middle(tile);
  await native.command(`tap ${tx} ${ty}`);
  await native.command('wait 1.5');
  const created = await native.command('coop create');
  assert.equal(created.ok, true, JSON.stringify(created));
  const code = created.code;
  await native.command('wait 1');
  await native.tap('Start Button', 8);

  // The phone's browser joins by tapping Join and the code's keys.
  const game = await openGame(browser, page.url, { query: { seed: 7, lang: 'en', online: serverUrl } });
  await writePrefs(game, { TermsAndPrivacyAccepted: 1 });
  await game.load(true);
  let state = await game.state();
  const scale = await game.scale(state);
  const join = named(state, 'Button Join Room');
  assert.ok(join, 'the menu offers Join with a server set');
  await game.tap(middle(join), scale);
  await game.control('wait 0.6');
  for (const c of code) {
    state = await game.state();
    await game.tap(middle(named(state, 'Key ' + c)), scale);
    await game.control('wait 0.8');
  }
  state = await game.state();
  assert.equal(named(state, 'Room Code Text').text, code);
  await game.tap(middle(named(state, 'Join Button')), scale);
  state = await until(game, (s) => s.scene === 'Scene Play' && s.online.room === code);
  assert.ok(state, 'the room\'s board opened in the browser');
  for (let t = 0; t < 8; t += 0.5) await game.control('wait 0.5');

  // An edge piece the native player places (one its tray shows: the room's seed orders the trays)
  // shows home in the browser.
  const nativeState = await native.command('state');
  const nativePieces = nativeState.nodes.filter((n) => n.piece).map((n) => n.piece);
  const last = Math.max(...nativePieces.map((p) => p.x));
  const edge = nativePieces.find((p) => p.dock && (p.x === 0 || p.y === 0 || p.x === last || p.y === last) &&
    p.center[0] > 20 && p.center[0] < nativeState.window[0] - 20);
  assert.ok(edge, 'an edge piece is in view in a native tray');
  const placed = `${edge.x},${edge.y}`;
  await native.command(`drag ${edge.center[0]} ${edge.center[1]} ${edge.home[0]} ${edge.home[1]} 8`);
  await native.command('frames 20');
  state = await until(game, (s) => pieces(s).get(placed)?.state === 'Home');
  assert.ok(state, 'the native player\'s piece arrived in the browser');

  // A piece the browser's finger drags home shows home in the native game.
  state = await game.state();
  const side = Math.max(...[...pieces(state).values()].map((p) => p.x + 1));
  const other = [...pieces(state).entries()].find(([cell, p]) => cell !== placed && p.dock &&
    (p.x === 0 || p.y === 0 || p.x === side - 1 || p.y === side - 1) && p.center[0] > 20 &&
    p.center[0] < state.window[0] - 20);
  assert.ok(other, 'an edge piece is in view in a tray');
  const [cell, piece] = other;
  await game.drag(piece.center, piece.home, scale);
  await game.control('wait 0.5');
  let arrived = false;
  for (let i = 0; i < 60 && !arrived; ++i) {
    await native.command('frames 5');
    const s = await native.command('state');
    arrived = s.nodes.some((n) => n.piece && `${n.piece.x},${n.piece.y}` === cell && n.piece.state === 'Home');
    if (!arrived) await new Promise((r) => setTimeout(r, 50));
  }
  assert.ok(arrived, 'the browser player\'s piece arrived in the native game');
  assert.deepEqual(game.errors.filter((e) => !e.includes('favicon')), []);
});
