// SPDX-License-Identifier: MIT
// The native program's runs beside the web edition's: a run's settings (as
// the page holds them) turned into `tolvane` options through the engine's
// tables, and the native trace or PDF of the same run.
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';

// The command-line options of a run with these settings.
export function commandOptions(tables, settings) {
  const options = [];
  for (const [key, setting] of Object.entries(tables.numbers)) options.push(`--${setting.option}`, String(settings[key]));
  for (const [key, setting] of Object.entries(tables.choices))
    options.push(`--${setting.option}`, setting.choices[settings[key]].value);
  for (const [key, setting] of Object.entries(tables.switches)) {
    // A switch's option turns its default round.
    if (settings[key] !== setting.default) options.push(`--${setting.option}`);
  }
  return options;
}

function run(program, args) {
  return new Promise((resolve) => {
    execFile(program, args, { encoding: 'utf8' }, (error, stdout, stderr) =>
      resolve({ status: error ? error.code : 0, stdout, stderr }));
  });
}

// `tolvane --trace`: the trace text, or the message when nothing was made.
export async function nativeTrace(tolvane, tables, { category, settings, seed, preset = 0 }, folder, name) {
  const file = join(folder, `${name}.trace`);
  const args = ['--category', String(category), '--seed', String(seed), ...commandOptions(tables, settings), '--trace', file];
  if (preset) args.push('--preset', String(preset));
  const result = await run(tolvane, args);
  if (result.status !== 0) return { ok: false, message: result.stderr.trim() };
  return { ok: true, text: await readFile(file, 'utf8') };
}

// `tolvane --pdf --paper X`: the file's path.
export async function nativePdf(tolvane, tables, { category, settings, seed }, folder, name) {
  const file = join(folder, `${name}.pdf`);
  const args = ['--category', String(category), '--seed', String(seed), ...commandOptions(tables, settings),
    '--paper', tables.papers[settings.paper], '--pdf', file];
  const result = await run(tolvane, args);
  if (result.status !== 0) throw new Error(`tolvane ${args.join(' ')}: ${result.stderr}`);
  return file;
}

// Runs the jobs `width` at a time; the results in the jobs' order.
export async function inParallel(jobs, width) {
  const results = new Array(jobs.length);
  let next = 0;
  async function lane() {
    while (next < jobs.length) {
      const index = next++;
      results[index] = await jobs[index]();
    }
  }
  await Promise.all(Array.from({ length: width }, lane));
  return results;
}

// The first line where two texts differ, for a failure message.
export function firstDifference(expected, actual) {
  const a = expected.split('\n');
  const b = actual.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) return `line ${i + 1}: native «${a[i]}», web «${b[i]}»`;
  }
  return 'no difference';
}
