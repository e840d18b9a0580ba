// SPDX-License-Identifier: MIT
// A real browser on the page: the site served by scripts/web.sh's server (with
// the site's own headers) on a free port of localhost, Debian's Chromium driven by Playwright, and every
// console error and every request that leaves the site recorded.
import { spawn, execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const chromiumPath = '/usr/bin/chromium';
const require = createRequire(join(root, 'tests', 'web', 'package.json'));

// Playwright and axe-core from the project's locked packages (npm ci), or null.
export function loadPackages() {
  try {
    return { playwright: require('playwright-core'), axePath: require.resolve('axe-core/axe.min.js') };
  } catch {
    return null;
  }
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// scripts/web.sh's server on the site folder; stop() ends it.
export async function serveSite(site, port = null) {
  const chosen = port ?? (await freePort());
  const server = spawn('python3', [join(root, 'scripts', 'lib', 'serve_site.py'), site, String(chosen)],
    { stdio: 'ignore' });
  const origin = `http://127.0.0.1:${chosen}`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(`${origin}/index.html`)).ok) break;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  return {
    origin,
    port: chosen,
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null || server.signalCode !== null) return resolve();
      server.once('exit', resolve);
      server.kill();
    }),
  };
}

// Chromium with a context that records console errors, page errors and
// requests that leave the origin.
export async function openBrowser(playwright, origin, contextOptions = {}) {
  const browser = await playwright.chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  const problems = { consoleErrors: [], foreignRequests: [] };
  async function newContext(options = {}) {
    const context = await browser.newContext({ acceptDownloads: true, ...contextOptions, ...options });
    context.on('request', (request) => {
      const url = request.url();
      // The browser's own PDF viewer (chrome:, chrome-extension:) is no request to the network.
      if (/^(https?|wss?|ftp):/.test(url) && !url.startsWith(`${origin}/`)) problems.foreignRequests.push(url);
    });
    context.on('page', (page) => {
      page.on('console', (message) => {
        if (message.type() === 'error') problems.consoleErrors.push(message.text());
      });
      page.on('pageerror', (error) => problems.consoleErrors.push(String(error)));
    });
    return context;
  }
  return { browser, problems, newContext };
}

// The page loaded and its engine ready (the category buttons enabled).
export async function openPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.locator('button.category').first().waitFor();
  await page.waitForFunction(() => !document.querySelector('button.category').disabled, null, { timeout: 60000 });
  return page;
}

// Sets the settings through the form as a user would.
export async function fillSettings(page, tables, settings) {
  for (const key of Object.keys(tables.numbers)) await page.fill(`#setting-${key}`, String(settings[key]));
  for (const key of Object.keys(tables.choices)) await page.check(`input[name="${key}"][value="${settings[key]}"]`);
  for (const key of Object.keys(tables.switches)) await page.setChecked(`input[name="${key}"]`, settings[key]);
  await page.selectOption('#setting-paper', String(settings.paper));
}

// A category's button, found in its group as a user sees it (captions repeat from group to group).
export function categoryButton(page, tables, button) {
  for (const frame of tables.frames) {
    for (const group of frame.groups) {
      const category = group.categories.find((c) => c.button === button);
      if (category) {
        return page.getByRole('group', { name: group.caption, exact: true })
          .getByRole('button', { name: category.caption, exact: true });
      }
    }
  }
  throw new Error(`no category ${button}`);
}

// Clicks a category and waits for the run's result; the downloaded file's path.
// A run the page refuses fails at once with the page's message.
export async function makeAndDownload(page, category, folder, name) {
  const heading = page.locator('#result-heading');
  const before = await page.locator('#viewer').getAttribute('src');
  await category.click();
  await page.waitForFunction((old) => {
    const src = document.getElementById('viewer').getAttribute('src');
    const refused = document.getElementById('message').textContent !== ''
      && !document.querySelector('button.category').disabled;
    return (src && src !== old) || refused;
  }, before, { timeout: 300000 });
  if (await page.locator('#viewer').getAttribute('src') === before) {
    throw new Error(`no PDF: ${await page.textContent('#message')}`);
  }
  await heading.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const file = join(folder, name);
  await download.saveAs(file);
  return { file, suggested: download.suggestedFilename() };
}

function tool(program, args) {
  return new Promise((resolve, reject) => {
    execFile(program, args, { encoding: 'buffer', maxBuffer: 1 << 30 }, (error, stdout) =>
      (error ? reject(error) : resolve(stdout)));
  });
}

// The pages of a PDF as pdftoppm draws them at 100 dpi (grey), and its text as pdftotext reads it.
export async function pdfPagesAndText(file, folder, stem) {
  const prefix = join(folder, stem);
  await tool('pdftoppm', ['-r', '100', '-gray', file, prefix]);
  const { readdir, readFile } = await import('node:fs/promises');
  const names = (await readdir(folder)).filter((n) => n.startsWith(`${stem}-`) && n.endsWith('.pgm')).sort();
  const pages = await Promise.all(names.map((n) => readFile(join(folder, n))));
  const text = (await tool('pdftotext', [file, '-'])).toString('utf8');
  return { pages, text };
}

export function browserAvailable() {
  return existsSync(chromiumPath);
}
