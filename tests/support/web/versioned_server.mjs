// SPDX-License-Identifier: MIT
// A static host as common servers behave by default: `Last-Modified` without
// `Cache-Control` (so browsers reuse a file for a tenth of its age), 304 for
// a file not modified since the browser's copy. Its test controls what it
// serves: a folder deployed over another (the old files ten days old), each
// file of a new deployment held until released, a file held for good, or a
// download cut off halfway.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};
const tenDays = 10 * 24 * 3600 * 1000;

function gate() {
  let open;
  const opened = new Promise((resolve) => {
    open = resolve;
  });
  return { opened, open };
}

export async function serveVersions(folder) {
  let root = folder;
  // Whole seconds, as Last-Modified carries them.
  let modified = Math.floor((Date.now() - tenDays) / 1000) * 1000;
  let heldAll = null;  // while a deployment arrives: the gates of its files
  const held = new Map();  // path → gate, for single files
  const cut = new Set();  // paths whose next download stops halfway
  const served = [];

  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://host');
    const path = url.pathname.endsWith('/') ? `${url.pathname}index.html` : url.pathname;
    const file = normalize(join(root, decodeURIComponent(path)));
    if (!file.startsWith(root)) return response.writeHead(403).end();
    const waiting = held.get(path) ?? (heldAll ? (heldAll.get(path) ?? heldAll.set(path, gate()).get(path)) : null);
    if (waiting) await waiting.opened;
    let bytes;
    try {
      bytes = await readFile(file);
    } catch {
      return response.writeHead(404).end();
    }
    served.push(path);
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    if (!Number.isNaN(since) && since >= modified) return response.writeHead(304).end();
    response.writeHead(200, {
      'Content-Type': types[extname(path)] ?? 'application/octet-stream',
      'Content-Length': bytes.length,
      'Last-Modified': new Date(modified).toUTCString(),
    });
    if (cut.delete(path)) {
      response.write(bytes.subarray(0, bytes.length >> 1));
      setTimeout(() => response.destroy(), 50);
      return;
    }
    response.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;

  return {
    origin,
    served,
    // Replaces the site with `next`, its files new; with `hold`, each of them waits until released.
    deploy(next, { hold = false } = {}) {
      root = next;
      modified = Math.floor(Date.now() / 1000) * 1000;
      heldAll = hold ? new Map() : null;
    },
    // Lets the held files of the deployment through (all when no paths are named).
    release(paths = null) {
      if (!heldAll) return;
      for (const path of paths ?? [...heldAll.keys()]) {
        if (!heldAll.has(path)) heldAll.set(path, gate());
        heldAll.get(path).open();
      }
      if (paths === null) heldAll = null;
    },
    // Holds one file until the function returned is called.
    hold(path) {
      const g = gate();
      held.set(path, g);
      return () => {
        held.delete(path);
        g.open();
      };
    },
    // The next download of `path` sends half the file, then the connection drops.
    cutNext(path) {
      cut.add(path);
    },
    stop() {
      for (const g of held.values()) g.open();
      if (heldAll) for (const g of heldAll.values()) g.open();
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
