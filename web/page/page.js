// SPDX-License-Identifier: MIT
// The page: the settings, the 28 category buttons in the window's four
// frames, and the run: a click makes the run's PDF in the worker and shows it
// with ダウンロード and 印刷. ?seed=N makes the banks and draws of
// `tolvane --seed N`; ?trace (or ?trace=PRESET) makes the run's trace instead
// of its PDF, as `tolvane --trace` writes it.
import { SettingsForm, element, version as settingsVersion } from './settings.js';
import {
  mixedVersions, pageParts, reloadForNewVersion, settled, version as updatesVersion, watchForNewVersions,
} from './updates.js';

const pageVersion = '@TOLVANE_SITE_VERSION@';

// A run that takes longer than this shows its progress and 中止.
const progressDelay = 500;
// An engine not ready after this long is not coming: the page says so.
const startLimit = 15000;


const $ = (id) => document.getElementById(id);

function isoDate(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

// iPad and iPhone browsers show only a picture of a PDF's first page inside a page.
function showsPdfInPage() {
  const appleTouch = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  return navigator.pdfViewerEnabled !== false && !appleTouch;
}

function buildCategories(tables, onClick) {
  const section = $('categories');
  const buttons = [];
  for (const frame of tables.frames) {
    const id = `frame-${section.children.length}`;
    const box = element('section', { class: 'frame', 'aria-labelledby': id }, element('h2', { id }, frame.caption));
    const columns = element('div', { class: 'columns' });
    for (const group of frame.groups) {
      const column = element('div', { class: 'column', role: 'group', 'aria-label': group.caption });
      if (frame.groups.length > 1) column.append(element('h3', {}, group.caption));
      for (const category of group.categories) {
        const button = element('button', { type: 'button', class: 'category', disabled: true }, category.caption);
        button.addEventListener('click', () => onClick(category));
        buttons.push(button);
        column.append(button);
      }
      columns.append(column);
    }
    box.append(columns);
    section.append(box);
  }
  return buttons;
}

// Nothing that loads may keep the page waiting for good: the engine's worker
// (once made) and the limit on its start.
let worker = null;
const startTimer = setTimeout(() => cannotRun(notReady), startLimit);
const notReady = '準備できませんでした。ネットワークにつないで、ページを開き直してください。';

// Says what went wrong and offers 再読み込み; the category buttons stay off.
function cannotRun(text) {
  clearTimeout(startTimer);
  worker?.terminate();
  $('app').hidden = false;
  $('message').textContent = text;
  $('reload').hidden = false;
}

// A load that met files of two versions: reloads once with the newest, or says so.
async function newVersionMet() {
  $('message').textContent = '新しい版を読み込みます…';
  if (!(await reloadForNewVersion())) cannotRun('新しい版を読み込めませんでした。ネットワークにつないで、ページを開き直してください。');
}

async function main() {
  $('reload').addEventListener('click', () => location.reload());
  const tables = await (await fetch('tables.json')).json();
  const parts = pageParts({ page: pageVersion, settings: settingsVersion, updates: updatesVersion,
    tables: tables.site?.version ?? null });
  if (mixedVersions(parts)) {
    clearTimeout(startTimer);
    $('app').hidden = false;
    await newVersionMet();
    return;
  }
  const address = new URLSearchParams(location.search);
  const seed = address.get('seed') ?? '';
  const trace = address.has('trace');
  const tracePreset = Number(address.get('trace')) || 0;

  const settings = new SettingsForm($('settings'), tables);
  const message = $('message');
  const progress = $('progress');
  const viewer = $('viewer');
  const download = $('download');
  const open = $('open');
  const inPage = showsPdfInPage();
  let resultUrl = null;
  let running = null;

  worker = new Worker('worker.js');
  let ready = false;
  const buttons = buildCategories(tables, (category) => {
    if (running) return;
    const values = settings.read();
    if (values === null) return;
    message.textContent = '';
    const timer = setTimeout(() => {
      progress.hidden = false;
    }, progressDelay);
    running = { category, timer };
    for (const button of buttons) button.disabled = true;
    $('progress-text').textContent = `0 / ${values.sheets} 枚`;
    worker.postMessage({ type: 'run', category: category.button, settings: values, trace,
      paperOrPreset: trace ? tracePreset : values.paper });
  });
  $('app').hidden = false;
  message.textContent = '準備しています…';

  function finished() {
    clearTimeout(running.timer);
    progress.hidden = true;
    for (const button of buttons) button.disabled = false;
    const category = running.category;
    running = null;
    return category;
  }

  function show(category, answer) {
    if (resultUrl) URL.revokeObjectURL(resultUrl);
    const type = trace ? 'text/plain;charset=utf-8' : 'application/pdf';
    resultUrl = URL.createObjectURL(new Blob([answer.bytes], { type }));
    const name = `${category.caption.replaceAll('/', '_')}_${isoDate(new Date())}.${trace ? 'txt' : 'pdf'}`;
    download.href = resultUrl;
    download.download = name;
    open.href = resultUrl;
    open.hidden = inPage;
    viewer.hidden = !inPage;
    if (inPage) viewer.src = resultUrl;
    $('result-heading').textContent = `${category.caption}（${answer.sheets} 枚）`;
    $('result').hidden = false;
    if (answer.stopped) message.textContent = `中止しました。${answer.sheets} 枚まで作りました。`;
  }

  worker.onmessage = (event) => {
    const answer = event.data;
    if (answer.type === 'ready') {
      clearTimeout(startTimer);
      if (mixedVersions(answer.versions)) {
        worker.terminate();
        newVersionMet();
        return;
      }
      ready = true;
      settled();
      document.documentElement.dataset.version = pageVersion;
      message.textContent = '';
      for (const button of buttons) button.disabled = false;
      watchForNewVersions((switchNow) => {
        $('update').hidden = false;
        $('update-reload').onclick = switchNow;
      }, () => {
        $('offline-ready').hidden = false;
      });
    } else if (answer.type === 'broken') {
      cannotRun(answer.message);
    } else if (answer.type === 'progress') {
      $('progress-text').textContent = `${answer.done} / ${answer.total} 枚`;
    } else if (answer.type === 'made') {
      show(finished(), answer);
    } else if (answer.type === 'failed') {
      finished();
      message.textContent = answer.message;
    }
  };
  worker.onerror = (event) => {
    event.preventDefault();
    if (!ready) cannotRun('プリントを作る部分を読み込めませんでした。ネットワークにつないで、ページを開き直してください。');
  };
  worker.postMessage({ type: 'start', seed, fonts: tables.fonts, wasm: tables.site.engine, version: tables.site.version });

  $('stop').addEventListener('click', () => worker.postMessage({ type: 'stop' }));
  $('print').addEventListener('click', () => {
    if (!resultUrl) return;
    if (inPage && viewer.contentWindow) {
      try {
        viewer.contentWindow.focus();
        viewer.contentWindow.print();
        return;
      } catch {
        // A viewer the page cannot reach: the PDF in a tab of its own, printed from there.
      }
    }
    window.open(resultUrl, '_blank', 'noopener');
  });
  download.addEventListener('click', (event) => {
    if (!resultUrl) event.preventDefault();
  });
}

if (typeof WebAssembly !== 'object' || typeof Worker !== 'function') {
  $('no-wasm').hidden = false;
} else {
  main().catch(() => {
    cannotRun('ページを読み込めませんでした。ネットワークにつないで、ページを開き直してください。');
  });
}
