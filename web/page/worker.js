// SPDX-License-Identifier: MIT
// The page's worker: the engine (WebAssembly) makes a run's PDF or trace here,
// a sheet at a time, so that the page stays responsive, shows progress and
// can stop the run between sheets. The engine's state (the banks, the sheet
// cursor) lives as long as the worker.
'use strict';

importScripts('tolvane_web.js', 'engine.js');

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

async function start({ seed, fonts }) {
  engine = new TolvaneEngine(await createTolvane());
  engine.start(seed);
  for (const font of fonts) {
    const response = await fetch(font.file);
    if (!response.ok) throw new Error(`フォント「${font.family}」を読み込めませんでした。`);
    engine.addFont(font.name, font.family, new Uint8Array(await response.arrayBuffer()));
  }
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
        await start(request);
        self.postMessage({ type: 'ready' });
      } else if (request.type === 'run') {
        const answer = await run(request);
        self.postMessage(answer, answer.bytes ? [answer.bytes] : []);
      }
    } catch (error) {
      self.postMessage({ type: request.type === 'start' ? 'broken' : 'failed', message: String(error.message || error) });
    }
  });
};
