// SPDX-License-Identifier: MIT
// The page's remembered settings: the entry an earlier version of the page
// stored (every setting and the paper changed from its default) is read back
// whole by today's page and tables, and a damaged value falls back to its
// default alone.
//
//   node page_settings.mjs TOLVANE_PAGE_DATA SETTINGS_JS ENTRY_JSON
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pageData, settingsJs, entryFile] = process.argv.slice(2).map((path) => resolve(path));
const { defaults, storedValues } = await import(pathToFileURL(settingsJs));
const folder = await mkdtemp(join(tmpdir(), 'tolvane-page-settings-'));
try {
  execFileSync(pageData, [folder]);
  const tables = JSON.parse(await readFile(join(folder, 'tables.json'), 'utf8'));
  const entry = await readFile(entryFile, 'utf8');
  const saved = JSON.parse(entry);

  const read = storedValues(tables, entry);
  assert.deepEqual(read, saved, 'every remembered value comes back');
  const fresh = defaults(tables);
  assert.deepEqual(Object.keys(fresh).sort(), Object.keys(saved).sort(), 'the page has the same settings, by the same names');
  for (const [name, value] of Object.entries(saved)) assert.notEqual(fresh[name], value, `${name} differs from its default`);

  // One value damaged: that setting alone falls back.
  for (const [name, bad] of [['maxDen', 999], ['perSheet', 'x'], ['nameLine', 1], ['paper', -1]]) {
    const damaged = storedValues(tables, JSON.stringify({ ...saved, [name]: bad }));
    assert.deepEqual(damaged, { ...saved, [name]: fresh[name] }, `${name} ${bad}`);
  }
  console.log('page_settings: the earlier entry reads back whole');
} finally {
  await rm(folder, { recursive: true, force: true });
}
