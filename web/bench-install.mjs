// What a phone downloads: the first visit up to the first menu, the whole install (what the
// service worker keeps for offline play), an update that changes one text and one that changes
// only the page's script, each in bytes, as
// the page loaded before (one package with the music and the Korean faces in it, served as it is,
// every visit and every update fetching it all again) and as it loads now (those two after the
// first menu, brotli or gzip copies, files kept by their contents). Measured in one run: the real
// page in headless Chromium against the static server; the gzip and brotli figures are the sizes
// of those copies of the very files the page asked for (Chromium takes brotli over HTTPS only).
// Usage: node web/bench-install.mjs [--json out.json]
import { execFileSync } from 'node:child_process';
import { appendFileSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { copyOfBuild, deployChangedText, dist, launch, openGame, repo, serve } from './tests/support.mjs';

const at = process.argv.indexOf('--json');
const out = resolve(at > 0 ? process.argv[at + 1] : join(repo, 'build-web', 'bench-install.json'));

const size = (folder, path) => {
  try {
    const stat = statSync(join(folder, path.endsWith('/') ? path + 'index.html' : path));
    return stat.isFile() ? stat.size : 0;
  } catch {
    return 0;
  }
};
/** Bytes of `requests` (answered 200): as sent, and as the raw files, their gzip and brotli copies. */
function tally(folder, requests) {
  const got = requests.filter((r) => r.status === 200);
  const file = (r) => (r.path.endsWith('/') ? r.path + 'index.html' : r.path);
  const sum = (f) => got.reduce((total, r) => total + f(r), 0);
  return {
    requests: got.length,
    sent: sum((r) => r.bytes),
    raw: sum((r) => size(folder, file(r))),
    gzip: sum((r) => size(folder, file(r) + '.gz') || size(folder, file(r))),
    brotli: sum((r) => size(folder, file(r) + '.br') || size(folder, file(r))),
  };
}

/** One visit until the first menu, then until the worker has installed the build. */
async function visit(browser, folder, compressed) {
  const server = await serve(folder, { compressed });
  const game = await openGame(browser, server.url, { query: { seed: 7, lang: 'en' } });
  // Requests that arrived before the first menu frame, by the page's clock in the epoch's terms.
  const readyAt = await game.page.evaluate(() => performance.timeOrigin + window.pellamo.readyAt);
  const menu = server.requests.filter((r) => r.at <= readyAt).length;
  await game.page.waitForFunction(() => navigator.serviceWorker.controller && window.pellamoApp.activated, { timeout: 60000, polling: 100 });
  // The lazily fetched pictures of the menu's tiles are not the app: counted apart.
  const pictures = (list) => list.filter((r) => r.path.startsWith('/pictures/'));
  const app = (list) => list.filter((r) => !r.path.startsWith('/pictures/'));
  const result = {
    firstMenu: tally(folder, app(server.requests.slice(0, menu))),
    installed: tally(folder, app(server.requests)),
    menuPictures: tally(folder, pictures(server.requests)),
  };
  return { server, game, result };
}

const browser = await launch();
let report;
try {
  const files = JSON.parse(readFileSync(join(dist, 'pellamo-files.json'), 'utf8'));
  const shellRaw = Object.keys(files.shell).reduce((sum, p) => sum + size(dist, p), 0);
  const laterRaw = files.later.reduce((sum, p) => sum + size(dist, p), 0);

  const plain = await visit(browser, dist, false);
  await plain.game.page.close();
  await plain.server.close();

  const { folder, remove } = copyOfBuild();
  const now = await visit(browser, folder, true);
  const before = now.server.requests.length;
  deployChangedText(folder, '"Categories"', '"All the categories"');
  const reloaded = now.game.page.waitForNavigation({ waitUntil: 'load', timeout: 60000 });
  await now.game.page.evaluate(() => window.pellamoApp.checkForUpdate());
  await reloaded;
  await now.game.page.waitForFunction(() => window.pellamo && window.pellamo.readyAt !== null, { timeout: 60000, polling: 100 });
  await now.game.page.waitForFunction(() => window.pellamoApp.lateFiles !== null, { timeout: 60000, polling: 100 });
  const update = tally(folder, now.server.requests.slice(before).filter((r) => !r.path.startsWith('/pictures/')));
  // A second update that changes only the page's script (pellamo-page.js: the build's last step
  // copies pwa.js from the sources again): what a small code fix costs.
  const beforeFix = now.server.requests.length;
  appendFileSync(join(folder, 'pellamo-page.js'), '\n// a fix\n');
  execFileSync('python3', [join(repo, 'tools', 'web_dist.py'), folder, join(repo, 'web'), join(repo, 'packaging', 'icons')]);
  const again = now.game.page.waitForNavigation({ waitUntil: 'load', timeout: 60000 });
  await now.game.page.evaluate(() => window.pellamoApp.checkForUpdate());
  await again;
  await now.game.page.waitForFunction(() => window.pellamo && window.pellamo.readyAt !== null, { timeout: 60000, polling: 100 });
  const fix = tally(folder, now.server.requests.slice(beforeFix).filter((r) => !r.path.startsWith('/pictures/')));
  const errors = now.game.errors;
  await now.game.page.close();
  await now.server.close();
  remove();

  // Before: the first menu waited for the music and the Korean faces in the package, and every
  // update (no worker, `no-store`) fetched the page's files again in full.
  const firstBefore = plain.result.firstMenu.raw + laterRaw;
  report = {
    first_visit_to_menu: {
      before_raw: firstBefore,
      after_raw: plain.result.firstMenu.sent,
      after_gzip: now.result.firstMenu.gzip,
      after_brotli: now.result.firstMenu.brotli,
    },
    whole_install: { raw: plain.result.installed.sent, gzip: now.result.installed.gzip, brotli: now.result.installed.brotli, shell_files_raw: shellRaw },
    update_one_text: { before_raw: firstBefore, after_raw: update.raw, after_gzip: update.gzip, after_brotli: update.brotli, requests: update.requests },
    update_page_script: { before_raw: firstBefore, after_raw: fix.raw, after_gzip: fix.gzip, after_brotli: fix.brotli, requests: fix.requests },
    menu_pictures_raw: now.result.menuPictures.raw,
    pageErrors: errors,
  };
} finally {
  await browser.close();
}

mkdirSync(resolve(out, '..'), { recursive: true });
writeFileSync(out, JSON.stringify(report, null, 2) + '\n');
const mb = (b) => (b / 1e6).toFixed(2).padStart(6) + ' MB'; // 10^6 bytes
const f = report.first_visit_to_menu;
console.log(`first visit to the menu   before ${mb(f.before_raw)}   now raw ${mb(f.after_raw)}  gzip ${mb(f.after_gzip)}  brotli ${mb(f.after_brotli)}`);
const w = report.whole_install;
console.log(`whole install (offline)   raw ${mb(w.raw)}  gzip ${mb(w.gzip)}  brotli ${mb(w.brotli)}`);
const u = report.update_one_text;
console.log(`update (one text changed) before ${mb(u.before_raw)}   now raw ${mb(u.after_raw)}  gzip ${mb(u.after_gzip)}  brotli ${mb(u.after_brotli)} in ${u.requests} requests`);
const c = report.update_page_script;
console.log(`update (page script only) before ${mb(c.before_raw)}   now raw ${mb(c.after_raw)}  gzip ${mb(c.after_gzip)}  brotli ${mb(c.after_brotli)} in ${c.requests} requests`);
console.log(`written to ${out}`);
if (report.pageErrors.length) {
  console.error(report.pageErrors.join('\n'));
  process.exitCode = 1;
}
