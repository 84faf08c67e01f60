#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
need=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
      nlohmann-json3-dev libcairo2-dev libespeak-ng-dev espeak-ng-data libmp3lame-dev fonts-dejavu-core
      libmpg123-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" = "--desktop-test" ]; then need+=(xvfb xdotool imagemagick python3); fi
if [ "${1:-}" = "--fuzz" ]; then need+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
