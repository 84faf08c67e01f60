#!/usr/bin/env bash
# Builds the book for the browser into build/web/: index.html, farmchorus.js, farmchorus.wasm,
# the book's files named by their content (the pictures as lossless WebP), files.json (which files
# each reader loads, first and then), and a .br and .gz copy of every file that compresses.
# Installs what it needs; SDL & co. for the browser are built once per machine (scripts/web-libs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${FARM_WEB_JOBS:-$(nproc)}"
bash scripts/deps.sh --web
prefix="$(bash scripts/web-libs.sh | tail -n 1)"

# The book's files and their sound lengths come from the native build.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target farmchorus farmchorus-sound-lengths
if cmake --build --preset release --target help | grep -q '\bfarm_assets\b'; then
  cmake --build --preset release -j "$jobs" --target farm_assets
fi

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DFARM_WEB_PREFIX="$prefix" >/dev/null
cmake --build build/web-build -j "$jobs"

out=build/web
rm -rf "$out.new"
mkdir -p "$out.new"
cp build/web-build/farmchorus.js build/web-build/farmchorus.wasm "$out.new/"
# The page: web/ when there is one, else the bare page of the web backend.
if [ -f web/index.html ]; then cp -r web/. "$out.new/"; else cp src/backend/web/page/index.html "$out.new/"; fi
cp -r build/release/assets "$out.new/assets"
mkdir -p "$out.new/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$out.new/fonts/"
build/release/farmchorus-sound-lengths build/release/assets >"$out.new/sound_lengths.json"
python3 scripts/web-files.py "$out.new" build/release/farmchorus build/web-build/webp >"$out.new/files.json"
# The service worker carries the build's version, so that a new build is a new worker.
version="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' "$out.new/files.json")"
sed -i "s/@BUILD_VERSION@/$version/" "$out.new/sw.js"
# Brotli and gzip copies beside every file that compresses (pictures and MP3s do not), kept only
# when smaller; the server answers with one when the request accepts it.
find "$out.new" -type f \( -name '*.wasm' -o -name '*.js' -o -name '*.json' -o -name '*.html' -o -name '*.ttf' \
  -o -name '*.webmanifest' -o -name '*.wav' \) -print0 | while IFS= read -r -d '' f; do
  brotli -q 11 -k -f "$f"
  gzip -9 -k -n -f "$f"
  for c in "$f.br" "$f.gz"; do [ "$(stat -c %s "$c")" -lt "$(stat -c %s "$f")" ] || rm "$c"; done
done
rm -rf "$out"
mv "$out.new" "$out"
echo "build/web: $(du -sh "$out" | cut -f1)"
