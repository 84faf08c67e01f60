#!/usr/bin/env bash
# Builds and runs the whole test suite. Usage: scripts/run-tests.sh [release|debug|asan|ci]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
groups=(--desktop-test)
if [ "$preset" = release ]; then groups+=(--web); fi
bash scripts/deps.sh "${groups[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
# The browser build against the native one (tests/web/): on the release build, as CI runs it first.
if [ "$preset" = release ]; then
  bash scripts/build-web.sh
  bash tests/web/run.sh
fi
