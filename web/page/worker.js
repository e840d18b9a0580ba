// SPDX-License-Identifier: MIT
// The page's worker: the engine (WebAssembly) makes a run's PDF or trace here,
// a sheet at a time, so that the page stays responsive, shows progress and
// can stop the run between sheets. The engine's state (the banks, the sheet
// cursor) lives as long as the worker.
'use strict';

const workerVersion = '@TOLVANE_SITE_VERSION@';

// Said when a part of the engine could not be loaded.
const loadFailure = 'プリントを作る部分を読み込めませんでした。ネットワークにつないで、ページを開き直してください。';

let engine = null;
let stopRequested = false;

// Lets the worker's messages (a stop) in between two sheets, without the
// delay a timer would add.
const yieldChannel = new MessageChannel();
function nextTurn() {
  return new Promise((resolve) => {
    yieldChannel.port1.onmessage = () => resolve();
    yieldChannel.port2.postMessage(null);
  });
}

async function fetchBytes(path, failure) {
  let response;
  try {
    response = await fetch(path);
    if (response.ok) return new Uint8Array(await response.arrayBuffer());
  } catch {
    // A lost connection or an interrupted download: said below.
  }
  throw new Error(failure);
}

// The versions this worker runs, as each file states its own; the page
// compares them with its own before anything runs.
function loadedVersions() {
  return {
    worker: workerVersion,
    engine: typeof TolvaneEngine === 'function' ? TolvaneEngine.version : null,
    loader: typeof tolvaneLoaderVersion === 'string' ? tolvaneLoaderVersion : null,
  };
}

// Loads the engine's scripts and WebAssembly (named in tables.json by its
// contents, so it is always the one this version was built with) when they
// are of the version of the page's tables; the versions met either way.
async function start({ seed, fonts, wasm, version }) {
  // A worker of another version than the page's tables: the page reloads, nothing else is fetched.
  if (version !== workerVersion) return { worker: workerVersion };
  try {
    importScripts('tolvane_web.js', 'engine.js');
  } catch {
    throw new Error(loadFailure);
  }
  const versions = loadedVersions();
  if (versions.engine !== workerVersion || versions.loader !== workerVersion) return versions;
  const wasmBinary = await fetchBytes(wasm, loadFailure);
  let module;
  try {
    // The loader's own messages (in English) stay in the console.
    module = await createTolvane({ wasmBinary, print: () => {}, printErr: (text) => console.warn(text) });
  } catch {
    throw new Error(loadFailure);
  }
  engine = new TolvaneEngine(module);
  engine.start(seed);
  for (const font of fonts) {
    const bytes = await fetchBytes(font.file, `フォント「${font.family}」を読み込めませんでした。ネットワークにつないで、ページを開き直してください。`);
    engine.addFont(font.name, font.family, bytes);
  }
  return versions;
}

async function run(request) {
  stopRequested = false;
  const total = request.settings.sheets;
  const problem = engine.beginRun(request);
  if (problem !== null) return { type: 'failed', message: problem };
  let done = 0;
  while (done < total) {
    const failure = engine.printSheet();
    if (failure !== null) return { type: 'failed', message: failure };
    done = engine.sheetsDone();
    self.postMessage({ type: 'progress', done, total });
    if (done < total) {
      await nextTurn();
      if (stopRequested) break;
    }
  }
  return { type: 'made', bytes: engine.finishRun().buffer, sheets: done, stopped: done < total };
}

let queue = Promise.resolve();
self.onmessage = (event) => {
  const request = event.data;
  if (request.type === 'stop') {
    stopRequested = true;
    return;
  }
  // One request at a time, in order.
  queue = queue.then(async () => {
    try {
      if (request.type === 'start') {
        const versions = await start(request);
        self.postMessage({ type: 'ready', versions });
      } else if (request.type === 'run') {
        const answer = await run(request);
        self.postMessage(answer, answer.bytes ? [answer.bytes] : []);
      }
    } catch (error) {
      self.postMessage({ type: request.type === 'start' ? 'broken' : 'failed', message: String(error.message || error) });
    }
  });
};
