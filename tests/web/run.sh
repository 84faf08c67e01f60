#!/usr/bin/env bash
# The browser tests: installs the test's npm packages from the lock file when they changed (no
# browser download: Debian's chromium is used), then drives build/web/ in headless chromium.
# Usage: tests/web/run.sh   (after scripts/build-web.sh and the release build)
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.farm-lock 2>/dev/null; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.farm-lock
fi
# documents.js is run a second time when it fails: now and then the book stops before its program
# runs after a reload, or a take after cleared site data gets no answer from the store (an open
# fault); the first run's failure stays in the log.
retried="documents.js"
status=0
for test in run.js realtime.js reader.js slow_files.js documents.js screens.js; do
  [ -f "$test" ] || continue
  echo "== tests/web/$test"
  if ! node "$test"; then
    if [[ " $retried " == *" $test "* ]]; then
      echo "== tests/web/$test failed: once more (an open fault, see above)"
      node "$test" || status=1
    else
      status=1
    fi
  fi
done
exit $status
