#!/usr/bin/env bash
# Builds the book (release preset) and runs it full screen; extra arguments go to farmchorus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/farmchorus "$@"
