// SPDX-License-Identifier: MIT
// The engine's exported functions called with JavaScript values: strings in
// and out of the module's memory, a run's settings as the page holds them.
// A classic script: the page's worker loads it with importScripts, Node.js
// tests with require.
(function (scope) {
  'use strict';

  class TolvaneEngine {
    // The site version this file belongs to (written by the build).
    static version = '@TOLVANE_SITE_VERSION@';

    // `module` is what the loader's createTolvane() resolves to.
    constructor(module) {
      this.module = module;
    }

    withString(text, use) {
      const m = this.module;
      const bytes = new TextEncoder().encode(text + '\0');
      const pointer = m._malloc(bytes.length);
      m.HEAPU8.set(bytes, pointer);
      try {
        return use(pointer);
      } finally {
        m._free(pointer);
      }
    }

    message() {
      return this.module.UTF8ToString(this.module._tolvaneMessage());
    }

    // Builds the banks; `seed` as ?seed=N gives it, '' for a run of its own. Throws with a message.
    start(seed) {
      if (this.withString(seed, (pointer) => this.module._tolvaneStart(pointer)) !== 0) throw new Error(this.message());
    }

    addFont(name, family, bytes) {
      const m = this.module;
      const pointer = m._malloc(bytes.length);
      m.HEAPU8.set(bytes, pointer);
      this.withString(name, (n) => this.withString(family, (f) => m._tolvaneAddFont(n, f, pointer, bytes.length)));
      m._free(pointer);
    }

    // Starts a run; a message for the user when nothing can be made, otherwise null. The settings
    // go as one JSON object, each under the name the tables give it.
    beginRun({ category, settings, trace, paperOrPreset }) {
      const begun = this.withString(JSON.stringify(settings),
        (pointer) => this.module._tolvaneBeginRun(category, pointer, trace ? 1 : 0, paperOrPreset));
      return begun === 0 ? null : this.message();
    }

    // Prints the next sheet; a message when it failed (the run is then over), otherwise null.
    printSheet() {
      return this.module._tolvanePrintSheet() === 0 ? null : this.message();
    }

    sheetsDone() {
      return this.module._tolvaneSheetsDone();
    }

    // Ends the run: its PDF or trace bytes (a copy). Throws with a message when it could not be finished.
    finishRun() {
      const size = this.module._tolvaneFinishRun();
      if (size < 0) throw new Error(this.message());
      const pointer = this.module._tolvaneResult();
      return this.module.HEAPU8.slice(pointer, pointer + size);
    }

    // A whole run at once: the bytes, or a message.
    make(request) {
      const problem = this.beginRun(request) ?? this.printAll(request.settings.sheets);
      if (problem !== null) return { message: problem };
      try {
        return { bytes: this.finishRun() };
      } catch (error) {
        return { message: error.message };
      }
    }

    printAll(sheets) {
      for (let i = 0; i < sheets; ++i) {
        const problem = this.printSheet();
        if (problem !== null) return problem;
      }
      return null;
    }
  }

  if (typeof module === 'object' && module.exports) module.exports = TolvaneEngine;
  else scope.TolvaneEngine = TolvaneEngine;
})(typeof self !== 'undefined' ? self : globalThis);
