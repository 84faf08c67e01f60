#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
need=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
      nlohmann-json3-dev libcairo2-dev libespeak-ng-dev espeak-ng-data libmp3lame-dev fonts-dejavu-core
      libmpg123-dev libgtest-dev libgmock-dev libbenchmark-dev)
for group in "$@"; do
  case "$group" in
    --desktop-test) need+=(xvfb xdotool imagemagick python3) ;;
    --fuzz) need+=(clang libclang-rt-14-dev) ;;
    # The browser build and its tests: the compiler, the sources' unpacker, a browser, brotli, the
    # WebP encoder (the pictures the browser reads) and node
    # (node and npm count as there when on PATH: a node package may bring npm along).
    --web)
      need+=(emscripten dpkg-dev chromium strace brotli webp)
      command -v node >/dev/null || need+=(nodejs)
      command -v npm >/dev/null || need+=(npm) ;;
  esac
done
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # Only one apt may run on a machine at a time: wait for the lock rather than fail.
  lock=(-o DPkg::Lock::Timeout=900 -o Acquire::Retries=3)
  $SUDO apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
