#!/usr/bin/env bash
# Builds the book for the browser (scripts/build-web.sh) and serves build/web/ on 127.0.0.1 only,
# port 8080 unless given: bash scripts/run-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
case "$port" in ''|*[!0-9]*) echo "usage: scripts/run-web.sh [PORT]" >&2; exit 2 ;; esac
bash scripts/build-web.sh
exec node scripts/serve-web.js build/web "$port"
