// SPDX-License-Identifier: MIT
// The web edition's figures, beside the native program's:
// - transfer size of everything the page loads, each file as gzip -9 sends it, by part;
// - from a category click to the PDF shown in Chromium's viewer, 1 sheet and 100 sheets × 30 (median of runs),
//   and `tolvane --pdf` for the same runs;
// - memory after 100 sheets × 30: the worker's WebAssembly memory, the page's JavaScript heap, and
//   every Chromium process resident (shared pages counted in each).
//
//   node bench/web_run.mjs BUILD_DIR [RUNS]        (default 5 runs)
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync, constants } from 'node:zlib';
import { performance } from 'node:perf_hooks';
import { pathToFileURL } from 'node:url';
import { loadPackages, openBrowser, openPage, serveSite, fillSettings } from '../tests/support/web/browser_session.mjs';

const [build, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const site = join(build, 'web', 'site');
const tolvane = join(build, 'app', 'tolvane');
const tables = JSON.parse(readFileSync(join(site, 'tables.json'), 'utf8'));

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}
const partOf = (file) => (file.endsWith('.wasm') ? 'wasm' : file.endsWith('.js') ? 'script'
  : file.endsWith('.ttf') ? 'fonts' : 'page');
const sizes = { wasm: 0, script: 0, fonts: 0, page: 0 };
for (const file of filesUnder(site)) {
  if (file.endsWith('-copyright.txt')) continue;  // shipped with the fonts, never loaded
  const gzipped = gzipSync(readFileSync(file), { level: constants.Z_BEST_COMPRESSION }).length;
  sizes[partOf(relative(site, file))] += gzipped;
}
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log('transfer size (gzip -9):');
for (const [part, bytes] of Object.entries(sizes)) console.log(`  ${part.padEnd(7)} ${(bytes / 1024).toFixed(1)} KiB`);
console.log(`  total   ${(total / 1024).toFixed(1)} KiB (${(total / 1e6).toFixed(2)} MB)`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const defaults = (await import(pathToFileURL(join(site, 'settings.js')))).defaults(tables);
const cases = [
  { name: '1 sheet × 10', settings: { ...defaults, sheets: 1 } },
  { name: '100 sheets × 30', settings: { ...defaults, sheets: 100, perSheet: 4 } },
];
const category = tables.frames[1].groups[0].categories[0];

const folder = mkdtempSync(join(tmpdir(), 'tolvane-web-bench-'));
for (const c of cases) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    execFileSync(tolvane, ['--category', String(category.button), '--sheets', String(c.settings.sheets),
      '--per-sheet', tables.choices.perSheet.choices[c.settings.perSheet].value, '--pdf', join(folder, 'n.pdf')]);
    times.push(performance.now() - start);
  }
  c.native = median(times);
}

const packages = loadPackages();
const server = await serveSite(site);
const { browser, newContext } = await openBrowser(packages.playwright, server.origin);
const context = await newContext();
function chromiumMemory() {
  const out = spawnSync('ps', ['-C', 'chromium', '-o', 'rss=']).stdout.toString();
  return out.split('\n').filter(Boolean).reduce((a, b) => a + Number(b), 0) * 1024;
}
// Click to PDF shown, measured in the page: from the click on the category
// button to the load of the PDF in the viewer frame. The first run of a page
// also compiles the WebAssembly's code as it is first used; it is reported apart.
async function clickToShown(page) {
  return page.evaluate(async (caption) => {
    const viewer = document.getElementById('viewer');
    const button = [...document.querySelectorAll('button.category')].find((b) => b.textContent === caption);
    const shown = new Promise((resolve) => viewer.addEventListener('load', resolve, { once: true }));
    const start = performance.now();
    button.click();
    await shown;
    return performance.now() - start;
  }, category.caption);
}
let memory = null;
for (const c of cases) {
  const page = await openPage(context, `${server.origin}/`);
  await fillSettings(page, tables, c.settings);
  const before = chromiumMemory();
  c.first = await clickToShown(page);
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await clickToShown(page));
  c.web = median(times);
  if (c.settings.sheets === 100) {
    const heap = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
    const wasm = await page.workers()[0].evaluate(() => engine.module.HEAPU8.length);
    memory = { before, after: chromiumMemory(), heap, wasm };
  }
  await page.close();
}
await browser.close();
await server.stop();
rmSync(folder, { recursive: true, force: true });

console.log(`click to PDF shown in the page (median of ${runs} after the first; category ${category.caption}):`);
for (const c of cases) {
  console.log(`  ${c.name.padEnd(16)} Chromium ${c.web.toFixed(0)} ms (first run ${c.first.toFixed(0)} ms)` +
    `   native tolvane --pdf ${c.native.toFixed(0)} ms (whole process, start-up build included)`);
}
const mb = (bytes) => `${(bytes / 1e6).toFixed(0)} MB`;
console.log(`memory after 100 sheets × 30 (${runs + 1} runs): the worker's WebAssembly memory ${mb(memory.wasm)}, ` +
  `the page's JavaScript heap ${mb(memory.heap)}; every Chromium process resident ${mb(memory.after)} ` +
  `(${mb(memory.before)} before the runs)`);
