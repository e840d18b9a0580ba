// SPDX-License-Identifier: MIT
// The page in a real browser (Debian's Chromium, driven by Playwright): it
// loads without console errors; a category click shows the run's PDF; the
// downloaded PDF has the native run's pages and text on every paper, answer
// keys included; the web trace is the native trace; settings survive a
// reload and damaged ones fall back; two tabs changing different settings
// keep both; a value out of range is shown beside its
// field and nothing is made; a long run shows its progress and stops;
// keyboard alone reaches 印刷; on an iPad the PDF opens in a tab of its own;
// axe-core finds no violations; no horizontal scrolling at four screen sizes
// (screenshots kept); without scripts or WebAssembly a sentence says what is
// needed; the page's worker runs under the site's policy; the page works
// offline after the first visit; no request leaves the site.
//
//   node browser.mjs TOLVANE SITE_FOLDER [SCREENSHOT_FOLDER]
// Exits 77 (skipped) only when Chromium or the npm packages are missing.
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  browserAvailable, categoryButton, chromiumPath, fillSettings, loadPackages, makeAndDownload, openBrowser, openPage, pdfPagesAndText, serveSite,
} from '../support/web/browser_session.mjs';
import { namedChecks } from '../support/web/named_checks.mjs';
import { firstDifference, nativePdf, nativeTrace } from '../support/web/native_runs.mjs';

const [tolvane, site, screenshots = join(site, '..', 'screenshots')] = process.argv.slice(2);
const packages = loadPackages();
if (!browserAvailable() || packages === null) {
  console.log(`web_browser: skipped: ${browserAvailable() ? 'npm ci has not installed playwright-core and axe-core'
    : 'Chromium (/usr/bin/chromium) is not installed'}`);
  process.exit(77);
}
const tables = JSON.parse(await readFile(join(site, 'tables.json'), 'utf8'));
const { defaults } = await import(pathToFileURL(join(site, 'settings.js')));
const categories = tables.frames.flatMap((frame) => frame.groups.flatMap((group) => group.categories));
const caption = (button) => categories.find((c) => c.button === button).caption;
const category = (page, button) => categoryButton(page, tables, button);

const folder = await mkdtemp(join(tmpdir(), 'tolvane-web-browser-'));
const server = await serveSite(site);
const { browser, problems, newContext } = await openBrowser(packages.playwright, server.origin);
const { check, finish } = namedChecks('web_browser');

try {
  const context = await newContext();

  await check('a category click shows the PDF', async () => {
    const page = await openPage(context, `${server.origin}/`);
    const { file, suggested } = await makeAndDownload(page, category(page, 10), folder, 'first.pdf');
    const shown = await page.getAttribute('#viewer', 'src');
    assert.ok(page.frames().some((frame) => frame.url() === shown), 'the viewer frame shows the run');
    assert.equal((await readFile(file)).subarray(0, 5).toString('latin1'), '%PDF-');
    assert.match(await page.textContent('#result-heading'), new RegExp(caption(10)));
    assert.match(suggested, new RegExp(`^${caption(10)}_\\d{4}-\\d{2}-\\d{2}\\.pdf$`));
    await page.close();
  });

  // The same run natively and in the page: pages (pdftoppm, 100 dpi) and text (pdftotext).
  const pdfRuns = tables.papers.map((paper, index) => ({
    category: categories[(index * 5) % categories.length].button, seed: 300 + index,
    settings: { ...defaults(tables), paper: index, sheets: 2, perSheet: index % 5, answerKey: index === 1,
      maxWhole: index === 2 ? 50 : defaults(tables).maxWhole, answers: index !== 3 },
  }));
  for (const run of pdfRuns) {
    await check(`the PDF on ${tables.papers[run.settings.paper]} is the native one (category ${run.category})`, async () => {
      const page = await openPage(context, `${server.origin}/?seed=${run.seed}`);
      await fillSettings(page, tables, run.settings);
      const name = `web-${run.seed}`;
      const { file } = await makeAndDownload(page, category(page, run.category), folder, `${name}.pdf`);
      const native = await nativePdf(tolvane, tables, run, folder, `native-${run.seed}`);
      const web = await pdfPagesAndText(file, folder, name);
      const expected = await pdfPagesAndText(native, folder, `native-${run.seed}`);
      const pages = run.settings.sheets * (run.settings.answerKey ? 2 : 1);
      assert.equal(expected.pages.length, pages);
      assert.equal(web.pages.length, pages, 'pages');
      web.pages.forEach((page, i) => assert.ok(page.equals(expected.pages[i]), `page ${i + 1} differs`));
      assert.equal(web.text, expected.text);
      await page.close();
    });
  }

  for (const preset of [0, 3]) {
    await check(`the web trace is the native trace (${preset ? `preset ${preset}` : "the trace's own page"})`, async () => {
      const run = { category: 19, seed: 77 + preset, preset, settings: { ...defaults(tables), sheets: 3, perSheet: 4 } };
      const page = await openPage(context, `${server.origin}/?seed=${run.seed}&trace=${preset}`);
      await fillSettings(page, tables, run.settings);
      const { file } = await makeAndDownload(page, category(page, run.category), folder, `web-trace-${preset}.txt`);
      const web = await readFile(file, 'utf8');
      const native = await nativeTrace(tolvane, tables, run, folder, `native-trace-${preset}`);
      assert.ok(web === native.text, firstDifference(native.text, web));
      await page.close();
    });
  }

  await check('settings survive a reload; damaged ones fall back to the defaults', async () => {
    const page = await openPage(context, `${server.origin}/`);
    const changed = { ...defaults(tables), maxDen: 17, sheets: 4, perSheet: 0, reduced: 2, nameLine: false, paper: 3 };
    await fillSettings(page, tables, changed);
    await page.reload();
    await page.locator('#setting-maxDen').waitFor();
    assert.equal(await page.inputValue('#setting-maxDen'), '17');
    assert.equal(await page.inputValue('#setting-sheets'), '4');
    assert.ok(await page.isChecked('input[name="perSheet"][value="0"]'));
    assert.ok(await page.isChecked('input[name="reduced"][value="2"]'));
    assert.ok(!(await page.isChecked('input[name="nameLine"]')));
    assert.equal(await page.inputValue('#setting-paper'), '3');
    for (const [stored, expectedMaxDen, expectedSheets] of [
      ['{not json', tables.numbers.maxDen.default, tables.numbers.sheets.default],
      ['[1,2]', tables.numbers.maxDen.default, tables.numbers.sheets.default],
      ['{"maxDen":999,"sheets":5,"perSheet":"x","paper":-1}', tables.numbers.maxDen.default, 5],
    ]) {
      await page.evaluate((text) => localStorage.setItem('tolvane-settings', text), stored);
      await page.reload();
      await page.locator('#setting-maxDen').waitFor();
      assert.equal(await page.inputValue('#setting-maxDen'), String(expectedMaxDen), stored);
      assert.equal(await page.inputValue('#setting-sheets'), String(expectedSheets), stored);
      assert.ok(await page.isChecked(`input[name="perSheet"][value="${tables.choices.perSheet.default}"]`), stored);
      assert.equal(await page.inputValue('#setting-paper'), '0', stored);
    }
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

  await check('two tabs changing different settings keep both', async () => {
    const first = await openPage(context, `${server.origin}/`);
    await first.evaluate(() => localStorage.clear());
    const second = await openPage(context, `${server.origin}/`);
    // Each tab changes its own settings, in turn, while the other still shows the defaults.
    // A teacher takes seconds between tabs; the browser passes a change to the other tab's
    // storage a moment later, so each step waits until both tabs see it.
    const steps = [
      [first, (page) => page.check('input[name="perSheet"][value="3"]'), 'perSheet', 3],
      [second, (page) => page.check('input[name="reduced"][value="2"]'), 'reduced', 2],
      [first, (page) => page.fill('#setting-maxDen', '17'), 'maxDen', 17],
      [second, (page) => page.fill('#setting-sheets', '4'), 'sheets', 4],
      [second, (page) => page.setChecked('input[name="nameLine"]', false), 'nameLine', false],
      [first, (page) => page.selectOption('#setting-paper', '2'), 'paper', 2],
    ];
    const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('tolvane-settings') ?? '{}'));
    for (const [page, change, key, value] of steps) {
      await change(page);
      for (const tab of [first, second]) {
        await tab.waitForFunction(([k, v]) => JSON.parse(localStorage.getItem('tolvane-settings') ?? '{}')[k] === v,
          [key, value], { timeout: 5000 }).catch(() => {});
      }
    }
    const entry = await stored(second);
    for (const [, , key, value] of steps) assert.equal(entry[key], value, key);
    const third = await openPage(context, `${server.origin}/`);
    assert.equal(await third.inputValue('#setting-maxDen'), '17');
    assert.equal(await third.inputValue('#setting-sheets'), '4');
    assert.ok(await third.isChecked('input[name="perSheet"][value="3"]'));
    assert.ok(await third.isChecked('input[name="reduced"][value="2"]'));
    assert.ok(!(await third.isChecked('input[name="nameLine"]')));
    assert.equal(await third.inputValue('#setting-paper'), '2');
    await third.evaluate(() => localStorage.clear());
    for (const page of [first, second, third]) await page.close();
  });

  await check('a value out of range is shown beside its field and nothing is made', async () => {
    const page = await openPage(context, `${server.origin}/`);
    for (const [key, bad] of [['maxDen', tables.numbers.maxDen.high + 1], ['sheets', 0], ['maxWhole', '2.5']]) {
      await page.fill(`#setting-${key}`, String(bad));
      await category(page, 25).click();
      const error = page.locator(`#setting-${key}-error`);
      assert.match(await error.textContent(), new RegExp(tables.numbers[key].caption));
      assert.equal(await page.getAttribute(`#setting-${key}`, 'aria-invalid'), 'true');
      await page.waitForTimeout(300);
      assert.ok(await page.locator('#result').isHidden(), `nothing made for ${key} ${bad}`);
      await page.fill(`#setting-${key}`, String(tables.numbers[key].default));
    }
    await page.close();
  });

  await check('a long run shows 「n / 100 枚」, 中止 stops it between sheets and the next run goes on from there', async () => {
    const settings = { ...defaults(tables), sheets: 100, perSheet: 4, answerKey: true };
    const page = await openPage(context, `${server.origin}/?seed=5&trace`);
    await fillSettings(page, tables, settings);
    // 100 sheets take well under a second here; each sheet made 30 ms longer, the run takes several.
    await page.workers()[0].evaluate(() => {
      const printSheet = TolvaneEngine.prototype.printSheet;
      TolvaneEngine.prototype.printSheet = function () {
        const until = performance.now() + 30;
        while (performance.now() < until);
        return printSheet.call(this);
      };
    });
    await category(page, 38).click();
    await page.locator('#stop').waitFor({ state: 'visible' });
    assert.match(await page.textContent('#progress-text'), /^\d+ \/ 100 枚$/);
    const [download] = await Promise.all([page.waitForEvent('download'), (async () => {
      await page.click('#stop');
      await page.locator('#result').waitFor();
      await page.click('#download');
    })()]);
    const heading = await page.textContent('#result-heading');
    const made = Number(/（(\d+) 枚）/.exec(heading)[1]);
    assert.ok(made >= 1 && made < 100, heading);
    assert.match(await page.textContent('#message'), /中止しました/);
    assert.ok(await page.locator('#progress').isHidden());
    const stopped = await readFile(await download.path(), 'utf8');

    await fillSettings(page, tables, { ...settings, sheets: 1 });
    const { file } = await makeAndDownload(page, category(page, 38), folder, 'after-stop.txt');
    const next = await readFile(file, 'utf8');
    // Natively: one run of the sheets made before the stop and the one after it.
    const native = await nativeTrace(tolvane, tables, { category: 38, seed: 5, settings: { ...settings, sheets: made + 1 } },
      folder, 'stopped');
    assert.ok(native.text === stopped + next, firstDifference(native.text, stopped + next));
    await page.close();
  });

  await check('keyboard alone reaches 印刷, and 印刷 prints the PDF', async () => {
    const page = await openPage(context, `${server.origin}/`);
    await page.evaluate(() => localStorage.clear());
    const reach = async (predicate, limit = 80) => {
      for (let i = 0; i < limit; ++i) {
        await page.keyboard.press('Tab');
        if (await page.evaluate(predicate)) return;
      }
      throw new Error('not reached by Tab');
    };
    await reach(() => document.activeElement.classList.contains('category'));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('viewer').src.startsWith('blob:'));
    await page.waitForFunction(() => {
      const shown = document.getElementById('viewer');
      return shown.contentWindow.location.href === shown.src && shown.contentDocument.readyState === 'complete';
    });
    // The print call of the viewer's window is counted instead of opening the print dialog.
    await page.evaluate(() => {
      window.printCalls = 0;
      document.getElementById('viewer').contentWindow.print = () => ++window.printCalls;
    });
    await reach(() => document.activeElement.id === 'print');
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(outline, 'none', 'focus is visible');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.printCalls), 1);
    await page.close();
  });

  await check('where a page cannot show a PDF (an iPad), the PDF opens in a tab of its own', async () => {
    const ipad = await newContext({
      userAgent: 'Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1',
      viewport: { width: 768, height: 1024 }, hasTouch: true,
    });
    const page = await openPage(ipad, `${server.origin}/`);
    await category(page, 35).click();
    await page.locator('#open').waitFor();
    assert.ok(await page.locator('#viewer').isHidden());
    const href = await page.getAttribute('#open', 'href');
    assert.match(href, /^blob:/);
    const [tab] = await Promise.all([ipad.waitForEvent('page'), page.click('#print')]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), href);
    await ipad.close();
  });

  await check('axe-core finds no violations', async () => {
    // The scan's script is injected: its context alone bypasses the page's CSP.
    const scanContext = await newContext({ bypassCSP: true });
    const page = await openPage(scanContext, `${server.origin}/`);
    await category(page, 35).click();
    await page.waitForFunction(() => document.getElementById('viewer').src.startsWith('blob:'));
    await page.fill('#setting-maxDen', '99');
    await category(page, 35).click();
    await page.addScriptTag({ path: packages.axePath });
    const result = await page.evaluate(() => window.axe.run(document, { exclude: [['#viewer']] }));
    const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    assert.deepEqual(found, []);
    await scanContext.close();
  });

  await check('no horizontal scrolling at 768×1024, 1024×768, 1366×768, 1920×1080; 44 px targets', async () => {
    await mkdir(screenshots, { recursive: true });
    const page = await openPage(context, `${server.origin}/?seed=1`);
    await category(page, 17).click();
    await page.waitForFunction(() => {
      const shown = document.getElementById('viewer');
      return shown.src.startsWith('blob:') && shown.contentWindow.location.href === shown.src &&
        shown.contentDocument.readyState === 'complete';
    });
    for (const [width, height] of [[768, 1024], [1024, 768], [1366, 768], [1920, 1080]]) {
      await page.setViewportSize({ width, height });
      const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      assert.ok(widths[0] <= widths[1], `${width}×${height}: content ${widths[0]} px wide in ${widths[1]} px`);
      const small = await page.evaluate(() => [...document.querySelectorAll('button, a.button, input[type=number], select, fieldset label, label.switch')]
        .filter((e) => e.offsetParent !== null)
        .map((e) => [e.textContent.trim() || e.id, e.getBoundingClientRect()])
        .filter(([, r]) => r.height < 44 || r.width < 44)
        .map(([name, r]) => `${name} ${Math.round(r.width)}×${Math.round(r.height)}`));
      assert.deepEqual(small, [], `${width}×${height}: targets under 44 px`);
      // The viewer draws the page a moment after it is laid out anew.
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(screenshots, `web-${width}x${height}.png`) });
    }
    await page.close();
  });

  await check('without scripts or WebAssembly a Japanese sentence says what is needed', async () => {
    // Scripts off from the start, so that the parser shows <noscript>.
    const scriptless = await packages.playwright.chromium.launch({
      executablePath: chromiumPath, headless: true, args: ['--no-sandbox', '--blink-settings=scriptEnabled=false'],
    });
    const page = await scriptless.newPage();
    await page.goto(`${server.origin}/`);
    const sentence = page.locator('noscript p');
    assert.ok(await sentence.isVisible());
    assert.match(await sentence.textContent(), /JavaScript を有効にしてください/);
    assert.ok(await page.locator('#app').isHidden());
    await scriptless.close();
    const noWasm = await newContext();
    await noWasm.addInitScript(() => delete globalThis.WebAssembly);
    const other = await noWasm.newPage();
    await other.goto(`${server.origin}/`);
    await other.locator('#no-wasm').waitFor();
    assert.match(await other.textContent('#no-wasm'), /WebAssembly に対応したブラウザが必要です/);
    assert.ok(await other.locator('#app').isHidden());
    await noWasm.close();
  });

  await check('the page loaded without console errors', async () => {
    assert.deepEqual(problems.consoleErrors, []);
  });

  await check('the worker runs under the site\'s policy: a string setTimeout and importScripts of data: are refused', async () => {
    const policyContext = await newContext();
    const page = await openPage(policyContext, `${server.origin}/`);
    const outcome = await page.workers()[0].evaluate(async () => {
      self.fromString = false;
      setTimeout('self.fromString = true', 0);
      let imported = true;
      try {
        importScripts('data:text/javascript,self.fromData=true');
      } catch {
        imported = false;
      }
      await new Promise((resolve) => setTimeout(resolve, 300));
      return { fromString: self.fromString, imported, fromData: self.fromData === true };
    });
    assert.deepEqual(outcome, { fromString: false, imported: false, fromData: false });
    await policyContext.close();
  });

  // Last: the server stops.
  await check('the page works offline after the first visit', async () => {
    const offlineContext = await newContext();
    const page = await openPage(offlineContext, `${server.origin}/`);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.stop();
    await page.reload();
    await page.waitForFunction(() => !document.querySelector('button.category').disabled, null, { timeout: 60000 });
    await category(page, 26).click();
    await page.waitForFunction(() => document.getElementById('viewer').src.startsWith('blob:'));
    await offlineContext.close();
  });

  await check('no request left the site', async () => {
    assert.deepEqual(problems.foreignRequests, []);
  });
} finally {
  await browser.close();
  await server.stop();
  await rm(folder, { recursive: true, force: true });
}

finish();
