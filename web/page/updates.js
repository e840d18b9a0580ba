// SPDX-License-Identifier: MIT
// One version of the site per page load: every file states the version it
// belongs to (the site's content hash, written by the build), the page
// compares them before anything runs, and a new version reaches the page
// through the service worker only whole (see sw.js).
export const version = '@TOLVANE_SITE_VERSION@';

// Set for the load that follows a reload made for a new version, so that a
// host that keeps serving two versions gets one reload, not endless ones.
const reloadMark = 'tolvane-reloaded-for-version';

// Files of two versions met in this load: the versions each part states.
export function mixedVersions(parts) {
  return Object.values(parts).some((stated) => stated !== version);
}

// The page's own parts: the document, its style sheet and its modules.
export function pageParts(moduleVersions) {
  const style = getComputedStyle(document.documentElement).getPropertyValue('--tolvane-version').trim().replaceAll('"', '');
  return {
    document: document.querySelector('meta[name="tolvane-version"]')?.content ?? null,
    style,
    ...moduleVersions,
  };
}

// The first run of this load went well: a later mix may reload again.
export function settled() {
  try {
    sessionStorage.removeItem(reloadMark);
  } catch {
    // No storage: nothing was marked.
  }
}

// Reloads once with every file fetched anew past the HTTP cache; false when
// this load already was such a reload (the host serves two versions).
export async function reloadForNewVersion() {
  try {
    if (sessionStorage.getItem(reloadMark) !== null) return false;
    sessionStorage.setItem(reloadMark, '1');
  } catch {
    return false;
  }
  const controlled = 'serviceWorker' in navigator && navigator.serviceWorker.controller !== null;
  if (!controlled) {
    // Without the service worker, the files come through the HTTP cache: refresh it.
    try {
      const tables = await (await fetch('tables.json', { cache: 'reload' })).json();
      await Promise.all(Object.keys(tables.site.files).map((path) => fetch(path, { cache: 'reload' }).catch(() => null)));
    } catch {
      // Offline or a host in the middle of replacing the files: the reload decides.
    }
  }
  location.reload();
  return true;
}

// Moves the site's pages to the waiting version (the teacher chose 再読み込み):
// this page reloads once the new version serves it.
function takeOver(waiting) {
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
  waiting.postMessage({ type: 'take-over' });
}

const workersAllowed = () => 'serviceWorker' in navigator && window.isSecureContext;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function activated(worker) {
  if (worker.state === 'activated') return true;
  return new Promise((resolve) => {
    worker.addEventListener('statechange', () => worker.state === 'activated' && resolve(true));
    setTimeout(() => resolve(worker.state === 'activated'), 30000);
  });
}

// True once a load of the site has gone through the kept version. Right
// after a version is first kept, a browser may still send the next page
// loads to the network for a moment (Chromium did, for reloads within about
// a second, and so offline they failed) until one load of the site has gone
// through the worker: a hidden frame makes that load.
async function confirmOffline(registration) {
  if (!registration.active || !(await activated(registration.active))) return false;
  for (let attempt = 0; attempt < 20; ++attempt) {
    const frame = document.createElement('iframe');
    frame.hidden = true;
    frame.tabIndex = -1;
    frame.setAttribute('aria-hidden', 'true');
    frame.src = 'icon.svg?offline-check';
    const loaded = new Promise((resolve) => {
      frame.onload = resolve;
    });
    document.body.append(frame);
    await Promise.race([loaded, pause(5000)]);
    let through = false;
    try {
      through = frame.contentWindow.navigator.serviceWorker?.controller != null;
    } catch {
      // A frame that did not load.
    }
    frame.remove();
    if (through) return true;
    await pause(250);
  }
  return false;
}

// Registers the service worker (once the page runs, so that the first
// visit's downloads come first) and calls `onNewVersion(switchNow)` when a
// new version is ready and waiting; switchNow() moves the site's open pages
// to it. `onOffline()` is called once the page would load offline.
export async function watchForNewVersions(onNewVersion, onOffline) {
  if (!workersAllowed()) return;
  let registration;
  try {
    registration = await navigator.serviceWorker.register('sw.js');
  } catch {
    return;  // Without it the page still works, only not offline.
  }
  const offer = (waiting) => onNewVersion(() => takeOver(waiting));
  const follow = (installing) => installing?.addEventListener('statechange', () => {
    if (installing.state === 'installed' && registration.active) offer(installing);
  });
  if (registration.waiting && registration.active) offer(registration.waiting);
  follow(registration.installing);
  registration.addEventListener('updatefound', () => follow(registration.installing));
  // Another page moved the site to a new version: this one still runs the old.
  navigator.serviceWorker.addEventListener('controllerchange', () => onNewVersion(() => location.reload()));
  registration.update().catch(() => {
    // Offline: the next visit looks again.
  });
  if (await confirmOffline(await navigator.serviceWorker.ready)) onOffline();
}
