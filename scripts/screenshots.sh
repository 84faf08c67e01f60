#!/usr/bin/env bash
# Renders a screenshot of every page with the headless book.
# Usage: scripts/screenshots.sh [OUTDIR [LANGUAGE]] (LANGUAGE: en, es, fr or de; default English)
# (needs a built tree: build/release, or BUILD=build/debug).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
language="${2:-en}"
bin="${BUILD:-build/release}/farmchorus"
mkdir -p "$out"
# A store of its own: a language chosen in the book would otherwise decide over LANGUAGE.
documents="$(mktemp -d)"
trap 'rm -rf "$documents"' EXIT
scenes="page_1 page_2 page_3 page_4 select page_6 page_7 page_8 page_9 page_10 page_11 page_12 page_13
page_14 page_15 page_16 page_17 page_18 page_19 page_20 page_21 page_22 page_23 more_apps help about"
for s in $scenes; do
  printf 'goto %s\nwait 6000\nscreenshot %s/%s.png\n' "$s" "$out" "$s"
done | "$bin" --headless --script - --screen 1024x768 --language "$language" --documents "$documents"
echo "screenshots in $out"
