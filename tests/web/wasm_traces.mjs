// SPDX-License-Identifier: MIT
// The engine's WebAssembly build under Node.js makes the very traces of the
// native program: every category, each problems-per-sheet grid, answer keys,
// the largest whole part, other settings and page presets, and the message
// when no problem matches, each run from a fresh start with the same seed;
// the sheet cursor carried from run to run; values out of range, missing or
// of the wrong kind refused.
//
//   node wasm_traces.mjs TOLVANE TOLVANE_WEB_NODE_JS SITE_FOLDER
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { firstDifference, inParallel, nativeTrace } from '../support/web/native_runs.mjs';

const [tolvane, loader, site] = process.argv.slice(2).map((path) => resolve(path));
const require = createRequire(import.meta.url);
const createTolvane = require(loader);
const TolvaneEngine = require(join(site, 'engine.js'));
const { defaults } = await import(pathToFileURL(join(site, 'settings.js')));
const tables = JSON.parse(await readFile(join(site, 'tables.json'), 'utf8'));

const categories = tables.frames.flatMap((frame) => frame.groups.flatMap((group) => group.categories));
assert.equal(categories.length, 28, 'the tables list the 28 categories');

// Each category's runs: settings changed from the defaults, and the page preset of the trace.
const perSheetChoices = tables.choices.perSheet.choices.length;
function casesOf(category, index) {
  const cases = [];
  for (let grid = 0; grid < perSheetChoices; ++grid) cases.push({ changes: { perSheet: grid, sheets: 2 } });
  cases.push({ changes: { answerKey: true, perSheet: 4, sheets: 2 } });
  cases.push({ changes: { maxWhole: 50, perSheet: 3, sheets: 2 } });
  cases.push({
    changes: { reduced: index % 3, nameLine: index % 2 === 0, answers: index % 3 !== 1, maxDen: 10 + index,
      maxAnswerDen: 20 + index, maxWhole: 2 + index, sheets: 3 },
    preset: index % 9,
  });
  return cases.map(({ changes, preset = 0 }, n) => ({
    name: `${category.button}-${n}`, category: category.button, seed: 1000 + 97 * index + n, preset,
    settings: { ...defaults(tables), ...changes },
  }));
}
const runs = categories.flatMap(casesOf);
// Nothing matches: with denominators up to 3, the one sum of different denominators that carries, 1/2 + 2/3,
// has the answer denominator 6.
runs.push({ name: 'nothing', category: 17, seed: 7, preset: 0,
  settings: { ...defaults(tables), maxDen: 3, maxAnswerDen: 3 } });

const folder = await mkdtemp(join(tmpdir(), 'tolvane-wasm-traces-'));
try {
  const native = await inParallel(runs.map((run) => () => nativeTrace(tolvane, tables, run, folder, run.name)), 2);
  const engine = new TolvaneEngine(await createTolvane());
  const failures = [];
  runs.forEach((run, i) => {
    engine.start(String(run.seed));
    const made = engine.make({ category: run.category, settings: run.settings, trace: true, paperOrPreset: run.preset });
    const expected = native[i];
    const label = `category ${run.category}, seed ${run.seed}, ${JSON.stringify(run.settings)}, preset ${run.preset}`;
    if (!expected.ok) {
      if (made.message !== expected.message) failures.push(`${label}: native «${expected.message}», web «${made.message}»`);
    } else if (made.message !== undefined) {
      failures.push(`${label}: the web run made nothing: ${made.message}`);
    } else {
      const text = new TextDecoder().decode(made.bytes);
      if (text !== expected.text) failures.push(`${label}: ${firstDifference(expected.text, text)}`);
    }
  });
  assert.ok(!native[native.length - 1].ok, 'the run without matching problems makes nothing natively');

  // The sheet cursor carries over from run to run: two runs of one sheet of a category without whole
  // parts to draw (its selection is the same each time) are the two sheets of one native run.
  const twoSheets = { category: 16, seed: 4242, preset: 0, settings: { ...defaults(tables), sheets: 2 } };
  const expected = await nativeTrace(tolvane, tables, twoSheets, folder, 'two-sheets');
  engine.start(String(twoSheets.seed));
  const oneSheet = { category: 16, settings: { ...twoSheets.settings, sheets: 1 }, trace: true, paperOrPreset: 0 };
  const decoder = new TextDecoder();
  const runByRun = decoder.decode(engine.make(oneSheet).bytes) + decoder.decode(engine.make(oneSheet).bytes);
  if (runByRun !== expected.text) failures.push(`two runs of one sheet: ${firstDifference(expected.text, runByRun)}`);
  // A value out of its range makes nothing and names the setting, however the engine is called.
  for (const [key, setting] of Object.entries(tables.numbers)) {
    for (const value of [setting.low - 1, setting.high + 1]) {
      engine.start('1');
      const made = engine.make({ category: 10, settings: { ...defaults(tables), [key]: value }, trace: true, paperOrPreset: 0 });
      if (made.message !== setting.rangeMessage) failures.push(`${key} ${value}: ${made.message ?? 'a run was made'}`);
    }
  }
  // The settings cross into the engine as one object: a field missing or of the wrong kind makes nothing.
  const withoutMaxDen = defaults(tables);
  delete withoutMaxDen.maxDen;
  for (const [label, settings] of [['no maxDen', withoutMaxDen], ['nameLine as text', { ...defaults(tables), nameLine: 'yes' }],
    ['sheets as text', { ...defaults(tables), sheets: '2' }]]) {
    engine.start('1');
    const made = engine.make({ category: 10, settings, trace: true, paperOrPreset: 0 });
    if (made.message === undefined) failures.push(`${label}: a run was made`);
  }
  assert.deepEqual(failures, [], `${failures.length} of ${runs.length} traces differ`);
  console.log(`wasm_traces: ${runs.length} traces equal the native ones`);
} finally {
  await rm(folder, { recursive: true, force: true });
}
