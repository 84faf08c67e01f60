#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf, libwebp and SDL2_image for the browser from Debian's source packages,
# into a cache prefix outside the checkout that later builds reuse. Prints the prefix.
# Usage: scripts/web-libs.sh   (FARM_WEB_CACHE overrides the cache folder)
set -euo pipefail
cache="${FARM_WEB_CACHE:-/var/cache/farmchorus-web}"
em="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')"
# Debian 12's versions; with HarfBuzz, as Debian's SDL2_ttf shapes text (same glyph positions), and
# libwebp, whose lossless pictures the browser's book reads.
libs=(libsdl2=2.26.5+dfsg-1 freetype=2.12.1+dfsg-5+deb12u4 harfbuzz=6.0.0+dfsg-3 libsdl2-ttf=2.20.1+dfsg-2
      libwebp=1.2.4-0.2+deb12u1 libsdl2-image=2.6.3+dfsg-1)
options() {  # the CMake options of one library
  case "$1" in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
                   -DFT_DISABLE_BROTLI=ON ;;
    harfbuzz) echo -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
                   -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF ;;
    libsdl2-ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF ;;
    # The decoder alone: no tools, no threads (the page has none), no SIMD.
    libwebp) echo -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
                  -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
                  -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF ;;
    # PNG and JPEG through the built-in stb decoder, WebP through libwebp; PNG saving through the
    # built-in encoder.
    libsdl2-image) echo -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
                        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
                        -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG_SAVE=OFF ;;
  esac
}
# One prefix per emscripten version and recipe (the libraries and their options): a build of
# another recipe never links what this one installed. Each library in it is marked done with its
# version, so an interrupted build resumes.
recipe="$(for lib in "${libs[@]}"; do echo "$lib $(options "${lib%%=*}")"; done | sha256sum | cut -c1-8)"
prefix="$cache/em$em-$recipe"
todo=()
for lib in "${libs[@]}"; do [ -f "$prefix/.done-$lib" ] || todo+=("$lib"); done
if [ ${#todo[@]} -eq 0 ]; then echo "$prefix"; exit 0; fi

SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
lock=(-o DPkg::Lock::Timeout=900 -o Acquire::Retries=3)
# Source packages need a deb-src entry; add one mirroring the machine's Debian entries.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  list=/etc/apt/sources.list.d/farmchorus-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "${list%.sources}.list" >/dev/null
  fi
  $SUDO apt-get "${lock[@]}" update -qq
fi

$SUDO mkdir -p "$prefix"
[ -w "$prefix" ] || $SUDO chown "$(id -u):$(id -g)" "$prefix"
work="$(mktemp -d "$cache/build-XXXXXX" 2>/dev/null || mktemp -d)"
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs
jobs="${FARM_WEB_JOBS:-4}"
common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)
for lib in "${todo[@]}"; do
  name="${lib%%=*}"
  mkdir -p "$work/$name"
  (cd "$work/$name" && { apt-get source -qq "$lib" >/dev/null 2>&1 || apt-get source -qq "$name" >/dev/null; })
  src="$(find "$work/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  log="$work/$name.log"
  # shellcheck disable=SC2046
  if ! { emcmake cmake -S "$src" -B "$src/_web" "${common[@]}" $(options "$name") &&
         cmake --build "$src/_web" -j "$jobs" && cmake --install "$src/_web"; } >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "error: $name does not build for the browser" >&2
    exit 1
  fi
  touch "$prefix/.done-$lib"
done
echo "$prefix"
