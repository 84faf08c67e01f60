// What both browser tests share: their command line (--web DIR, --native FARMCHORUS) and their
// report, a line per check; the process exits 1 when one failed.
'use strict';
const path = require('path');

const root = path.resolve(__dirname, '../../..');
function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return path.resolve(i > 0 ? process.argv[i + 1] : fallback);
}
const webDir = option('--web', path.join(root, 'build/web'));
const native = option('--native', path.join(root, 'build/release/farmchorus'));

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok' : 'FAIL'} - ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// Runs the test's main and exits with its outcome.
function finish(main) {
  main().then(() => {
    console.log(failures ? `# ${failures} failed` : '# all passed');
    process.exit(failures ? 1 : 0);
  }, (e) => {
    console.error('FAIL - ' + (e.stack || e.message));
    process.exit(1);
  });
}

module.exports = { webDir, native, check, finish };
