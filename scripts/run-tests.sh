#!/usr/bin/env bash
# Builds and runs the whole test suite. Usage: scripts/run-tests.sh [release|debug|asan|ci]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/deps.sh --desktop-test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
