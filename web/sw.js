// The game's service worker: it keeps the installed game playable offline. The build writes
// `BUILD` above this line (tools/web_dist.py): each file's SHA-256, the build's id from them.
//
// - Every app file is cached under a key made from its contents ("pellamo-jigsaw.data?sha256=…"),
//   so a file unchanged since the last build is never fetched again, and the worker serves one
//   build's files only: emscripten's names never change and its .js holds the .data package's
//   byte offsets, so an old .js with a new .data would start without a word and show no text.
// - A build is installed all or nothing: each file fetched is checked against its hash (a server
//   half-way through a deploy fails the install, and the next check tries again), and the build
//   counts as installed only once every file is stored.
// - Puzzle pictures are cached as the game fetches them, kept across builds while unchanged.
// - Activating a build removes every entry the build does not list.
// - The page decides when a waiting build takes over (after the game's save reached IndexedDB).
/* global BUILD */
'use strict';

const SHELL = 'pellamo-shell';
const PICTURES = 'pellamo-pictures';
const BUILDS = 'pellamo-builds';
const scope = new URL(self.registration.scope);
const parallelFetches = 4;

function keyFor(path, hash) {
  return new URL(path + '?sha256=' + hash, scope).href;
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A stored copy keeps only what serving it needs: the bytes as decoded, and their type.
function stored(bytes, response) {
  const type = response.headers.get('content-type') || 'application/octet-stream';
  return new Response(bytes, { status: 200, headers: { 'content-type': type } });
}

// Fetches `path` (revalidated with the server, so an unchanged file costs a 304) and answers its
// bytes checked against `hash`.
async function fetchChecked(path, hash) {
  const response = await fetch(new URL(path, scope), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) !== hash) throw new Error(`${path} on the server is not this build's (a deploy under way?)`);
  return stored(bytes, response);
}

async function tellPages(message) {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  pages.forEach((page) => page.postMessage(message));
}

async function install() {
  const cache = await caches.open(SHELL);
  const wanted = Object.entries(BUILD.shell);
  const added = [];
  let next = 0;
  let failed = false;
  async function worker() {
    while (next < wanted.length && !failed) {
      const [path, hash] = wanted[next++];
      if (await cache.match(keyFor(path, hash))) continue;
      added.push(keyFor(path, hash));
      try {
        await cache.put(keyFor(path, hash), await fetchChecked(path, hash));
      } catch (error) {
        failed = true; // the other fetches stop too, so none stores a file after the clean-up
        throw error;
      }
    }
  }
  try {
    // Every fetch has ended, stored or not, before the outcome counts.
    const ends = await Promise.allSettled(Array.from({ length: parallelFetches }, worker));
    const failure = ends.find((end) => end.status === 'rejected');
    if (failure) throw failure.reason;
    // The list goes in last: a build whose list is stored is whole.
    const builds = await caches.open(BUILDS);
    await builds.put(new URL('build/' + BUILD.build, scope).href, new Response(JSON.stringify(BUILD)));
  } catch (error) {
    // Nothing of a build that failed stays behind (the files the running build shares are kept).
    await Promise.all(added.map((key) => cache.delete(key).catch(() => false)));
    const full = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message)));
    await tellPages({ type: 'pellamo-install-failed', build: BUILD.build, storageFull: !!full, reason: String(error) });
    throw error;
  }
}

// Removes what this build does not list: other builds' app files, changed or removed pictures.
async function clean() {
  const keep = {
    [SHELL]: new Set(Object.entries(BUILD.shell).map(([p, h]) => keyFor(p, h))),
    [PICTURES]: new Set(Object.entries(BUILD.pictures).map(([p, h]) => keyFor(p, h))),
    [BUILDS]: new Set([new URL('build/' + BUILD.build, scope).href]),
  };
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    if (!keep[name]) {
      await caches.delete(name);
      continue;
    }
    for (const request of await cache.keys()) if (!keep[name].has(request.url)) await cache.delete(request);
  }
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) =>
  event.waitUntil(
    (async () => {
      await clean();
      // The first visit's page comes under the worker at once, so the pictures it shows are kept.
      await self.clients.claim();
      await tellPages({ type: 'pellamo-activated', build: BUILD.build });
    })(),
  ),
);

// Pictures the page showed before this worker took it over (the first visit): kept the same way,
// from the browser's own cache where it still has them.
async function keepPictures(paths) {
  const cache = await caches.open(PICTURES);
  for (const path of paths) {
    const hash = BUILD.pictures[path];
    if (!hash || (await cache.match(keyFor(path, hash)))) continue;
    try {
      await cache.put(keyFor(path, hash), await fetchChecked(path, hash));
    } catch {
      // gone from the server, or storage full: it is fetched again when shown
    }
  }
}

self.addEventListener('message', (event) => {
  const m = event.data || {};
  if (m.type === 'pellamo-take-over') self.skipWaiting();
  if (m.type === 'pellamo-keep-pictures' && Array.isArray(m.paths)) event.waitUntil(keepPictures(m.paths.map(String)));
});

// The file a request asks for, relative to the scope ("" for the page itself), or null.
function pathOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  return request.mode === 'navigate' || path === '' ? 'index.html' : path;
}

async function fromShell(request, path) {
  const hit = await caches.match(keyFor(path, BUILD.shell[path]), { cacheName: SHELL });
  return hit || fetch(request); // not stored yet: the first visit, before the install finished
}

async function picture(request, path) {
  const hash = BUILD.pictures[path];
  const cache = await caches.open(PICTURES);
  const hit = await cache.match(keyFor(path, hash));
  if (hit) return hit;
  const response = await fetch(request);
  if (!response.ok) return response;
  const bytes = await response.arrayBuffer();
  const copy = stored(bytes, response);
  // Only this build's picture is kept; a full storage still shows the picture, just not offline.
  if ((await sha256(bytes)) === hash) await cache.put(keyFor(path, hash), copy.clone()).catch(() => {});
  return copy;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const path = pathOf(event.request);
  if (path === null) return;
  // The page reads this build's list (the files fetched after the first menu, the build's id).
  if (path === 'pellamo-files.json') {
    event.respondWith(new Response(JSON.stringify(BUILD), { headers: { 'content-type': 'application/json' } }));
    return;
  }
  if (Object.hasOwn(BUILD.shell, path)) event.respondWith(fromShell(event.request, path));
  else if (Object.hasOwn(BUILD.pictures, path)) event.respondWith(picture(event.request, path));
});
