// SPDX-License-Identifier: MIT
// The service worker: keeps one version of the site whole, so that the page
// works offline after the first visit and never runs files of two versions.
// Written by the build: `version` is the site's content hash, which every
// file of the site carries; tables.json lists each file with its SHA-256.
//
// A new version is fetched past the browser's HTTP cache and kept only when
// every file is there and checked; it then waits. It takes over when a page
// is loaded while no other page of the site is open, or when the teacher
// chose 再読み込み, so an open page is never switched under it.
'use strict';

const version = '@TOLVANE_SITE_VERSION@';
const cacheName = `tolvane-${version}`;
const cachePrefix = 'tolvane-';
const scope = new URL('./', self.location).href;
const tablesPath = 'tables.json';

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file of this version straight from the host, never from the HTTP cache.
async function fetchFresh(path) {
  const response = await fetch(new Request(new URL(path, scope), { cache: 'reload', redirect: 'error' }));
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response;
}

async function keepVersion() {
  const tablesResponse = await fetchFresh(tablesPath);
  const tables = await tablesResponse.clone().json();
  // The host may still be halfway through replacing the files: try again later.
  if (tables.site?.version !== version) throw new Error(`${tablesPath} is of another version`);
  const checked = await Promise.all(
    Object.entries(tables.site.files).map(async ([path, sha256]) => {
      const response = await fetchFresh(path);
      const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
      if (digest !== sha256) throw new Error(`${path} is of another version`);
      return [path, response];
    }),
  );
  // Nothing is kept before everything is checked; a failed install leaves no half cache.
  await caches.delete(cacheName);
  const cache = await caches.open(cacheName);
  await Promise.all([[tablesPath, tablesResponse], ...checked].map(([path, response]) => cache.put(key(path), response)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepVersion());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys().then((names) =>
      Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName).map((name) => caches.delete(name))),
    ),
  );
});

// { type: 'take-over' }: the teacher chose 再読み込み on a page that says a
// new version is ready; the pages follow on the change of worker.
self.addEventListener('message', (event) => {
  if (event.data?.type === 'take-over') self.skipWaiting();
});

// The key a file is kept under: its address in the site without query or
// fragment; the site's folder itself is its index.html.
function key(path) {
  const url = new URL(path, scope);
  url.search = '';
  url.hash = '';
  if (url.href === scope) return new URL('index.html', scope).href;
  return url.href;
}

// A load of the page while a new version waits: when no other page of the
// site is open (a reload of the only one), the new version takes over and
// the browser loads the page again, from it. An empty answer that asks for
// that reload keeps this load from starting with the old files.
async function switchOnLoad(request) {
  if (request.mode !== 'navigate' || request.destination !== 'document' || !self.registration.waiting) return null;
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  if (pages.length > 1) return null;
  self.registration.waiting.postMessage({ type: 'take-over' });
  return new Response('', { headers: { Refresh: '0' } });
}

async function answer(request) {
  const switching = await switchOnLoad(request);
  if (switching) return switching;
  // Looked up by address alone, in this version's cache only (never one made anew).
  const kept = await caches.match(key(request.url), { cacheName });
  if (kept) return kept;
  // Not a file of the site (a licence text): the host's own answer.
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  event.respondWith(answer(request));
});
