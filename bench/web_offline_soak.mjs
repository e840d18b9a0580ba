// SPDX-License-Identifier: MIT
// Offline reloads, many of them, in each browser engine (outside CI): the
// site is served by scripts/web.sh's server and visited twice, the server
// stops, and the page is opened again RELOADS times with varied addresses.
// Each opening counts as done when the engine is ready (the category buttons
// on), failed when the page says why or shows the browser's error, or hung
// after 30 s. Chromium and Firefox through puppeteer-core (WebDriver BiDi for
// Firefox; `npm ci` in bench/web first), WebKitGTK through WebKitWebDriver
// (classic WebDriver; its MiniBrowser needs a display: run under xvfb-run).
//
//   node bench/web_offline_soak.mjs SITE_FOLDER [chromium|firefox|webkit ...] [--reloads N] [--load]
// --load keeps both cores busy meanwhile (the failures were seen mostly under load).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { freePort, serveSite } from '../tests/support/web/browser_session.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => args.includes(name);
const reloads = Number(args[args.indexOf('--reloads') + 1]) || 30;
const site = args[0];
const engines = args.slice(1).filter((a) => ['chromium', 'firefox', 'webkit'].includes(a));
const addresses = ['/', '/?seed=3', '/index.html', '/index.html?trace=3', '/?seed=9&trace', '/?x=%E2%9C%93'];

// The page's state as the soak reads it (a function's source, run in the page).
const stateScript = `return (() => {
  const button = document.querySelector('button.category');
  return {
    ready: Boolean(button && !button.disabled),
    failed: document.getElementById('reload')?.hidden === false,
    message: document.getElementById('message')?.textContent ?? document.title,
    controlled: Boolean(navigator.serviceWorker && navigator.serviceWorker.controller),
  };
})()`;
const keptScript = `return navigator.serviceWorker.getRegistration().then((r) => r && r.active ? r.active.state : null)`;

async function puppeteerDriver(browserName) {
  const require = createRequire(join(here, 'web', 'package.json'));
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch(browserName === 'firefox'
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true }
    : { executablePath: '/usr/bin/chromium', headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update'] });
  const page = await browser.newPage();
  return {
    goto: (url) => page.goto(url, { waitUntil: 'load', timeout: 30000 }),
    run: (script) => page.evaluate(new Function(script)),
    close: () => browser.close(),
  };
}

async function webkitDriver() {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(`${base}${path}`, { method, body: body && JSON.stringify(body),
      headers: { 'Content-Type': 'application/json' } });
    const answer = await response.json();
    if (!response.ok) throw new Error(JSON.stringify(answer.value));
    return answer.value;
  };
  for (let i = 0; i < 100; ++i) {
    try {
      await call('GET', '/status');
      break;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const session = await call('POST', '/session', { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
    binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', args: ['--automation'] } } } });
  const id = session.sessionId;
  return {
    goto: (url) => call('POST', `/session/${id}/url`, { url }),
    run: (script) => call('POST', `/session/${id}/execute/async`, {
      script: `const done = arguments[arguments.length - 1]; Promise.resolve((() => { ${script} })()).then(done, (e) => done(String(e)));`,
      args: [] }),
    close: async () => {
      await call('DELETE', `/session/${id}`).catch(() => {});
      driver.kill();
    },
  };
}

async function settle(driver, limit = 30000) {
  const until = Date.now() + limit;
  let last = null;
  while (Date.now() < until) {
    try {
      last = await driver.run(stateScript);
      if (last.ready || last.failed) return last;
    } catch {
      // Between two pages.
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return { ...(last ?? {}), hung: true };
}

function busyCores() {
  const code = 'for (;;) {}';
  return [spawn(process.execPath, ['-e', code]), spawn(process.execPath, ['-e', code])];
}

async function soak(engine) {
  const server = await serveSite(site);
  const driver = engine === 'webkit' ? await webkitDriver() : await puppeteerDriver(engine);
  const results = { engine, done: 0, failed: [], hung: [], times: [] };
  try {
    await driver.goto(`${server.origin}/`);
    if (!(await settle(driver)).ready) throw new Error(`${engine}: the first visit did not start`);
    const until = Date.now() + 60000;
    while ((await driver.run(keptScript)) !== 'activated' && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
    await driver.goto(`${server.origin}/`);
    const second = await settle(driver);
    if (!second.ready || !second.controlled) throw new Error(`${engine}: the second visit is not served by the service worker`);
    await server.stop();
    const load = option('--load') ? busyCores() : [];
    try {
      for (let i = 0; i < reloads; ++i) {
        const address = addresses[i % addresses.length];
        const started = Date.now();
        try {
          await driver.goto(`${server.origin}${address}`);
        } catch (error) {
          // The browser's own error page: settle() reads what it shows.
        }
        const state = await settle(driver);
        const time = Date.now() - started;
        results.times.push(time);
        if (state.ready) ++results.done;
        else if (state.hung) results.hung.push(`${address}: ${state.message ?? '?'}`);
        else results.failed.push(`${address}: ${state.message}`);
      }
    } finally {
      for (const child of load) child.kill();
    }
  } finally {
    await driver.close();
    await server.stop();
  }
  const sorted = [...results.times].sort((a, b) => a - b);
  console.log(`${engine}: ${results.done} of ${reloads} offline openings ready, ${results.failed.length} failed, `
    + `${results.hung.length} hung; median ${sorted[sorted.length >> 1]} ms, slowest ${sorted.at(-1)} ms`);
  for (const line of [...results.failed, ...results.hung]) console.log(`  ${line}`);
  return results.done === reloads;
}

let whole = true;
for (const engine of engines.length ? engines : ['chromium', 'firefox', 'webkit']) {
  try {
    whole = (await soak(engine)) && whole;
  } catch (error) {
    whole = false;
    console.log(`${engine}: ${error.message}`);
  }
}
process.exit(whole ? 0 : 1);
