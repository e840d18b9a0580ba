// SPDX-License-Identifier: MIT
// Named checks of a browser test: each runs on its own, says ok (with its
// time) or FAILED with the error, and the test ends with the list of
// failures. TOLVANE_WEB_TEST=TEXT runs only the checks whose names contain TEXT.
export function namedChecks(testName) {
  const failures = [];
  const only = process.env.TOLVANE_WEB_TEST ?? '';
  return {
    async check(name, body) {
      if (!name.includes(only)) return;
      const started = Date.now();
      try {
        await body();
        console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failures.push(name);
        console.log(`FAILED: ${name}\n${error.stack || error}`);
      }
    },
    // Exits 1 after naming the failed checks, or says all passed.
    finish() {
      if (failures.length > 0) {
        console.log(`${testName}: ${failures.length} failed: ${failures.join('; ')}`);
        process.exit(1);
      }
      console.log(`${testName}: all passed`);
    },
  };
}
