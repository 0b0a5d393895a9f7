// A static server for the built page, as a host for the installed app should be: the brotli or
// gzip copy beside a file when the browser takes it (Content-Encoding, Vary), a strong ETag per
// copy and `Cache-Control: no-cache` (each use asks the server, an unchanged file costs a 304;
// never `no-store`, which would keep the browser from caching at all), over HTTPS when given a
// certificate. `make serve-web` runs it; the browser tests and the benchmark use `startServer`.
//
// node web/static-server.mjs FOLDER [PORT] [--host ADDRESS] [--cert FILE --key FILE]
import { createHash } from 'node:crypto';
import { createReadStream, existsSync, readFileSync, statSync } from 'node:fs';
import { createServer as createHttp } from 'node:http';
import { createServer as createHttps } from 'node:https';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
  '.md': 'text/markdown; charset=utf-8',
};

/** The encodings `accept` (an Accept-Encoding header) takes, best first, that we have copies for. */
function wanted(accept) {
  const given = new Map();
  for (const part of String(accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    if (name) given.set(name, q ? Number(q[1]) : 1);
  }
  return ['br', 'gzip'].filter((name) => (given.get(name) ?? given.get('*') ?? 0) > 0);
}

/**
 * Serves `folder`; resolves with { url, port, close(), requests }. `requests` records each answer
 * (path, status, bytes sent, encoding, arrival time in ms since 1970) for the tests and the benchmark; `compressed: false` serves
 * the files as they are (the benchmark's comparison).
 */
export function startServer(folder, { port = 0, host = '127.0.0.1', cert = null, key = null, compressed = true } = {}) {
  const root = resolve(folder);
  const etags = new Map(); // path → { stamp, tag }
  const requests = [];
  function etagOf(file, stat) {
    const stamp = `${stat.size}:${stat.mtimeMs}`;
    const known = etags.get(file);
    if (known && known.stamp === stamp) return known.tag;
    const tag = '"' + createHash('sha256').update(readFileSync(file)).digest('base64url').slice(0, 22) + '"';
    etags.set(file, { stamp, tag });
    return tag;
  }
  const handler = (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      response.writeHead(400, { 'content-type': 'text/plain' });
      return response.end('bad address');
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile() || /\.(br|gz)$/.test(file)) {
      response.writeHead(404, { 'content-type': 'text/plain', 'cache-control': 'no-cache' });
      requests.push({ path, status: 404, bytes: 0, encoding: null, at: Date.now() });
      return response.end('not found');
    }
    let served = file;
    let encoding = null;
    for (const name of compressed ? wanted(request.headers['accept-encoding']) : []) {
      const copy = file + (name === 'br' ? '.br' : '.gz');
      if (existsSync(copy) && statSync(copy).mtimeMs >= statSync(file).mtimeMs) {
        served = copy;
        encoding = name;
        break;
      }
    }
    const stat = statSync(served);
    const etag = etagOf(served, stat);
    const headers = {
      'content-type': types[extname(file).toLowerCase()] || 'application/octet-stream',
      'cache-control': 'no-cache',
      etag,
      vary: 'Accept-Encoding',
      'x-content-type-options': 'nosniff',
    };
    if (encoding) headers['content-encoding'] = encoding;
    if (path.endsWith('/sw.js')) headers['service-worker-allowed'] = '/';
    const match = request.headers['if-none-match'];
    if (match && match.split(',').map((t) => t.trim()).includes(etag)) {
      response.writeHead(304, headers);
      requests.push({ path, status: 304, bytes: 0, encoding, at: Date.now() });
      return response.end();
    }
    headers['content-length'] = stat.size;
    response.writeHead(200, headers);
    requests.push({ path, status: 200, bytes: request.method === 'HEAD' ? 0 : stat.size, encoding, at: Date.now() });
    if (request.method === 'HEAD') return response.end();
    createReadStream(served).pipe(response);
  };
  const secure = cert && key;
  const server = secure ? createHttps({ cert: readFileSync(cert), key: readFileSync(key) }, handler) : createHttp(handler);
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((done, fail) => {
    server.on('error', fail);
    server.listen(port, host, () => {
      const actual = server.address().port;
      const shown = host === '0.0.0.0' || host === '::' ? 'localhost' : host;
      done({
        url: `${secure ? 'https' : 'http'}://${shown}:${actual}/`,
        port: actual,
        requests,
        // Stops listening and cuts the open connections, as a server that went away.
        close: () =>
          new Promise((closed) => {
            server.close(closed);
            sockets.forEach((s) => s.destroy());
          }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const args = process.argv.slice(2);
  const option = (name) => {
    const at = args.indexOf('--' + name);
    if (at < 0) return null;
    const [, value] = args.splice(at, 2);
    return value;
  };
  const host = option('host') || '0.0.0.0';
  const cert = option('cert');
  const key = option('key');
  const [folder = 'build-web/dist', port = '8080'] = args;
  if ((cert && !key) || (key && !cert)) {
    console.error('static-server: --cert and --key go together');
    process.exit(2);
  }
  const server = await startServer(folder, { port: Number(port), host, cert, key });
  console.log(`static-server: serving ${resolve(folder)} at ${server.url}`);
}
