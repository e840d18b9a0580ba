// SPDX-License-Identifier: MIT
// Versions of the site as a teacher meets them, in Debian's Chromium: a host
// that sends old Last-Modified times and no Cache-Control, a new version
// that arrives file by file, reloads at every step, the site offline, and
// downloads that break. Every page load is followed by what it received
// (each file states its version), so a load that runs files of two versions
// fails the test whatever the page itself says.
//
//   node updates.mjs CMAKE SITE_STAGE_FOLDER SITE_FOLDER
// Exits 77 (skipped) only when Chromium or the npm packages are missing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { browserAvailable, categoryButton, loadPackages, openBrowser, root } from '../support/web/browser_session.mjs';
import { namedChecks } from '../support/web/named_checks.mjs';
import { serveVersions } from '../support/web/versioned_server.mjs';

const [cmake, stage, siteA] = process.argv.slice(2);
const packages = loadPackages();
if (!browserAvailable() || packages === null) {
  console.log('web_updates: skipped: Chromium or the npm packages (npm ci in tests/web) are missing');
  process.exit(77);
}

const folder = await mkdtemp(join(tmpdir(), 'tolvane-web-updates-'));
const tablesOf = async (site) => JSON.parse(await readFile(join(site, 'tables.json'), 'utf8'));

// Version B: the same site with every part changed (a comment in each text,
// one more custom section in the WebAssembly), stamped as the build stamps.
async function makeVersionB() {
  const stageB = join(folder, 'stage-b');
  const siteB = join(folder, 'site-b');
  await cp(stage, stageB, { recursive: true });
  for (const name of await readdir(stageB)) {
    const file = join(stageB, name);
    if (/\.(js|css)$/.test(name)) await appendFile(file, '\n/* version B */\n');
    if (name.endsWith('.html')) await appendFile(file, '<!-- version B -->\n');
    // A custom section (id 0): size 3, name length 1, name "b", one byte.
    if (name.endsWith('.wasm')) await appendFile(file, Buffer.from([0, 3, 1, 0x62, 0x42]));
  }
  execFileSync(cmake, [`-DSTAGE_DIR=${stageB}`, `-DSITE_DIR=${siteB}`, '-P', join(root, 'web', 'stamp_site.cmake')]);
  return siteB;
}
const siteB = await makeVersionB();
const tables = { A: await tablesOf(siteA), B: await tablesOf(siteB) };
assert.notEqual(tables.A.site.version, tables.B.site.version);
assert.notEqual(tables.A.site.engine, tables.B.site.engine);

// Which version a response belongs to: the version its text states, or for
// the WebAssembly the version whose tables name it. Null for files both share.
function versionOfResponse(url, body) {
  for (const name of ['A', 'B']) {
    if (url.endsWith(`/${tables[name].site.engine}`)) return name;
    if (body !== null && body.includes(tables[name].site.version)) return name;
  }
  return null;
}

// Follows a page's loads: for each, the versions of the files it received.
function followLoads(page) {
  const loads = [];
  page.on('request', (request) => {
    if (request.isNavigationRequest() && request.frame() === page.mainFrame()) loads.push([]);
  });
  page.on('response', (response) => {
    const load = loads.at(-1);
    if (!load) return;
    const url = response.url().split('?')[0];
    const text = /(\/|\.html|\.js|\.css|\.json)$/.test(url);
    load.push(text ? response.text().then((body) => versionOfResponse(url, body), () => null)
      : Promise.resolve(versionOfResponse(url, null)));
  });
  return async () => new Set((await Promise.all(loads.at(-1) ?? [])).filter((v) => v !== null));
}

// Waits until the load has settled: the engine ready (the version it runs),
// or a message with 再読み込み. A reload the page makes for a new version is
// followed to its end. Never more than `limit` ms: a page may not hang.
async function settle(page, limit = 45000) {
  const until = Date.now() + limit;
  while (Date.now() < until) {
    try {
      const state = await page.evaluate(() => ({
        version: document.documentElement.dataset.version ?? null,
        failed: document.getElementById('reload')?.hidden === false,
        message: document.getElementById('message')?.textContent ?? '',
        enabled: document.querySelector('button.category')?.disabled === false,
      }));
      if (state.version && state.enabled) return { ready: true, ...state };
      if (state.failed) return { ready: false, ...state };
    } catch {
      // The page is being reloaded.
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`the page has not settled within ${limit / 1000} s: ${await page.textContent('#message').catch(() => '?')}`);
}

// Clicks a control that reloads the page; resolves once the new page has loaded.
const clickToReload = (page, selector) => Promise.all([page.waitForEvent('load'), page.click(selector)]);

const versionName = (hash) => (hash === tables.A.site.version ? 'A' : hash === tables.B.site.version ? 'B' : hash);

// A reload (or the first visit) that must end ready, on files of one version; that version's name.
async function loadWhole(page, loaded, go) {
  await go();
  const state = await settle(page);
  assert.ok(state.ready, `the page did not start: ${state.message}`);
  const received = await loaded();
  const running = versionName(state.version);
  assert.ok(received.size <= 1 && [...received].every((v) => v === running),
    `a load ran ${running} with files of ${[...received].join(' and ')}`);
  return running;
}

async function workerState(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return { active: registration?.active?.state ?? null, waiting: registration?.waiting !== null && registration?.waiting !== undefined };
  });
}

async function waitFor(predicate, what, limit = 30000) {
  const until = Date.now() + limit;
  while (Date.now() < until) {
    if (await predicate()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`not within ${limit / 1000} s: ${what}`);
}

// B kept and waiting (or already running). As each visit does, the page asks
// for the service worker anew meanwhile: Chromium now and then drops a check
// that fetched the new sw.js without starting it.
async function waitForVersionB(page) {
  await waitFor(async () => {
    if ((await page.evaluate(() => document.documentElement.dataset.version)) === tables.B.site.version) return true;
    if ((await workerState(page)).waiting) return true;
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.update().catch(() => null));
    return false;
  }, 'version B kept');
}

async function makesPdf(page) {
  await categoryButton(page, tables.A, 26).click();
  await page.waitForFunction(() => document.getElementById('viewer').src.startsWith('blob:'), null, { timeout: 60000 });
}

const { browser, newContext } = await openBrowser(packages.playwright, 'http://127.0.0.1');
const { check, finish } = namedChecks('web_updates');

// A visit to version A, then a reload so that A's service worker serves the page.
async function visitA(server) {
  const context = await newContext();
  const page = await context.newPage();
  const loaded = followLoads(page);
  assert.equal(await loadWhole(page, loaded, () => page.goto(`${server.origin}/`)), 'A');
  await waitFor(async () => (await workerState(page)).active === 'activated', 'version A kept');
  assert.equal(await loadWhole(page, loaded, () => page.reload()), 'A');
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker serves the page');
  return { context, page, loaded };
}

try {
  await check('a new version arrives file by file: every reload runs one version, the second visit after it runs B', async () => {
    const server = await serveVersions(siteA);
    try {
      const { context, page, loaded } = await visitA(server);
      server.deploy(siteB, { hold: true });
      const files = Object.keys(tables.B.site.files).map((path) => `/${path}`);
      const engine = files.filter((path) => /(tolvane_web|engine|fonts\/)/.test(path));
      const steps = [['the service worker', ['/sw.js']], ['the page', files.filter((path) => !engine.includes(path))],
        ['the engine', engine]];
      for (const [step, paths] of steps) {
        server.release(paths);
        await loadWhole(page, loaded, () => page.reload()).catch((error) => {
          throw new Error(`after ${step}: ${error.message}`);
        });
      }
      server.release();
      // The first visit after B is served whole: either version, whole; B then waits to take over.
      await loadWhole(page, loaded, () => page.reload());
      await waitForVersionB(page);
      // The second visit: B, whole, and it works.
      assert.equal(await loadWhole(page, loaded, () => page.reload()), 'B');
      await makesPdf(page);
      await context.close();
    } finally {
      await server.stop();
    }
  });

  await check('an open page keeps its version: another page waits, says 新しい版があります, and 再読み込み moves both', async () => {
    const server = await serveVersions(siteA);
    try {
      const { context, page: first } = await visitA(server);
      const second = await context.newPage();
      const loaded = followLoads(second);
      assert.equal(await loadWhole(second, loaded, () => second.goto(`${server.origin}/`)), 'A');
      server.deploy(siteB);
      await waitForVersionB(second);
      assert.equal(await loadWhole(second, loaded, () => second.reload()), 'A', 'the open page keeps the site on A');
      await second.locator('#update').waitFor();
      assert.match(await second.textContent('#update'), /新しい版があります/);
      assert.ok(await first.locator('#update').isVisible(), 'the first page says so too');
      await loadWhole(second, loaded, () => clickToReload(second, '#update-reload'));
      assert.equal(versionName(await second.evaluate(() => document.documentElement.dataset.version)), 'B');
      await first.locator('#update').waitFor();
      await context.close();
    } finally {
      await server.stop();
    }
  });

  await check('without a service worker, a load that meets two versions reloads once and runs B whole', async () => {
    const server = await serveVersions(siteA);
    try {
      const context = await newContext({ serviceWorkers: 'block' });
      const page = await context.newPage();
      const loaded = followLoads(page);
      assert.equal(await loadWhole(page, loaded, () => page.goto(`${server.origin}/`)), 'A');
      server.deploy(siteB);
      const before = server.served.length;
      assert.equal(await loadWhole(page, loaded, () => page.reload()), 'B');
      assert.ok(server.served.slice(before).includes('/page.js'), 'the HTTP cache was passed by');
      await makesPdf(page);
      await context.close();
    } finally {
      await server.stop();
    }
  });

  await check('offline every time: reloads with any address, from the moment the page says it works offline', async () => {
    const server = await serveVersions(siteA);
    const context = await newContext();
    try {
      const page = await context.newPage();
      const loaded = followLoads(page);
      await loadWhole(page, loaded, () => page.goto(`${server.origin}/?seed=3`));
      // Offline the moment the page says it works offline: within a second of the version being kept.
      await page.locator('#offline-ready').waitFor({ timeout: 60000 });
      await server.stop();
      for (const address of ['/', '/?seed=3', '/index.html', '/index.html?trace=3', '/?seed=9&trace', '/?x=%E2%9C%93']) {
        for (let i = 0; i < 3; ++i) {
          await loadWhole(page, loaded, () => page.goto(`${server.origin}${address}`)).catch((error) => {
            throw new Error(`${address}, reload ${i + 1}: ${error.message}`);
          });
        }
      }
      await makesPdf(page);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  const loadFailure = /^プリントを作る部分を読み込めませんでした。ネットワークにつないで、ページを開き直してください。$/;
  const interruptions = [
    ['the WebAssembly', `/${tables.A.site.engine}`, loadFailure],
    ['the engine\'s loader', '/tolvane_web.js', loadFailure],
    ['a font', `/${tables.A.fonts[0].file}`, /^フォント「.+」を読み込めませんでした。ネットワークにつないで、ページを開き直してください。$/],
    ['the tables', '/tables.json', /^ページを読み込めませんでした。ネットワークにつないで、ページを開き直してください。$/],
  ];
  for (const [what, path, expected] of interruptions) {
    await check(`an interrupted download of ${what} says what to do in Japanese; 再読み込み recovers`, async () => {
      const server = await serveVersions(siteA);
      const context = await newContext();
      try {
        server.cutNext(path);
        const page = await context.newPage();
        await page.goto(`${server.origin}/`);
        const state = await settle(page);
        assert.ok(!state.ready);
        assert.match(state.message, expected);
        assert.equal(await page.locator('button.category:enabled').count(), 0, 'nothing can run');
        const loaded = followLoads(page);
        assert.equal(await loadWhole(page, loaded, () => clickToReload(page, '#reload')), 'A');
      } finally {
        await context.close();
        await server.stop();
      }
    });
  }

  await check('a worker that never starts: 準備できませんでした with 再読み込み, which recovers', async () => {
    const server = await serveVersions(siteA);
    const context = await newContext();
    try {
      const release = server.hold('/worker.js');
      const page = await context.newPage();
      await page.goto(`${server.origin}/`);
      const state = await settle(page, 30000);
      assert.ok(!state.ready);
      assert.equal(state.message, '準備できませんでした。ネットワークにつないで、ページを開き直してください。');
      release();
      const loaded = followLoads(page);
      assert.equal(await loadWhole(page, loaded, () => clickToReload(page, '#reload')), 'A');
    } finally {
      await context.close();
      await server.stop();
    }
  });
} finally {
  await browser.close();
  await rm(folder, { recursive: true, force: true });
}

finish();
