#include "backend/sdl/texture_cache.h"

#include "backend/sdl/area_scale.h"
#include "backend/sdl/picture_load.h"
#include "backend/sdl/png_size.h"
#include "backend/sdl/worker_launch.h"
#include "platform/system/half_size.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

namespace sdlb {

Texture::~Texture() {
  if (tex) SDL_DestroyTexture(tex);
}

namespace {

bool fullyOpaque(SDL_Surface* rgba) {
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}

// The picture to read for a texture of w x h: the half-size copy when there is one and it is
// enough. Only pictures with a copy pay for reading the full file's header.
SDL_Surface* readFor(const std::string& file, int w, int h, int& fileW, int& fileH) {
  const std::string halfFile = plat::halfSizeVariant(file);
  std::error_code ec;
  const auto [fw, fh] = std::filesystem::exists(halfFile, ec) ? pngSize(file) : std::pair<int, int>{0, 0};
  if (fw > 0 && w <= (fw + 1) / 2 && h <= (fh + 1) / 2) {
    if (SDL_Surface* half = loadPicture(halfFile)) {
      if (half->w == (fw + 1) / 2 && half->h == (fh + 1) / 2) {
        fileW = fw;
        fileH = fh;
        return half;
      }
      SDL_FreeSurface(half);  // not a copy of this picture
    }
  }
  SDL_Surface* src = loadPicture(file);
  if (src) {
    fileW = src->w;
    fileH = src->h;
  }
  return src;
}

// Pictures read at once. Each holds a whole decoded file while it is scaled: a frame waiting for
// them (the first, or a page that was not preloaded) gets more; reading ahead fewer, since it has
// time and would only raise the peak memory.
std::size_t decodeWorkers(bool waiting) {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, waiting ? 8 : 4);
}

}  // namespace

// Reading, scaling and inspecting a picture: plain CPU work, safe on any thread.
TextureCache::Decoded TextureCache::decode(const std::string& file, int w, int h) {
  Decoded d;
  SDL_Surface* src = readFor(file, std::max(1, w), std::max(1, h), d.fileW, d.fileH);
  if (!src) return d;
  d.pixels = areaScale(src, w, h);
  SDL_FreeSurface(src);
  if (d.pixels) d.opaque = fullyOpaque(d.pixels);
  return d;
}

TextureCache::Key TextureCache::keyFor(const std::string& file, int w, int h) const {
  w = std::max(1, w);
  h = std::max(1, h);
  // Once the file's size is known, a request at or above it names the full-size texture.
  if (auto fs = fileSizes_.find(file); fs != fileSizes_.end()) {
    w = std::min(w, fs->second.first);
    h = std::min(h, fs->second.second);
  }
  return {file, {w, h}};
}

TextureRef TextureCache::find(const Key& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second.lock();
}

TextureRef TextureCache::upload(const Key& key, Decoded d) {
  if (d.fileW > 0) fileSizes_[key.first] = {d.fileW, d.fileH};
  if (!d.pixels) return nullptr;
  auto t = std::make_shared<Texture>();
  t->fileW = d.fileW;
  t->fileH = d.fileH;
  t->opaque = d.opaque;
  t->tex = SDL_CreateTextureFromSurface(renderer_, d.pixels);
  t->w = d.pixels->w;
  t->h = d.pixels->h;
  SDL_FreeSurface(d.pixels);
  if (!t->tex) return nullptr;
  SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t->tex, SDL_ScaleModeLinear);
  // Stored under the size actually made, and under the request when that was capped.
  byKey_[{key.first, {t->w, t->h}}] = t;
  byKey_[key] = t;
  return t;
}

TextureCache::~TextureCache() {
  for (auto& [k, f] : loading_)
    if (SDL_Surface* s = f.get().pixels) SDL_FreeSurface(s);
}

TextureRef TextureCache::get(const std::string& file, int w, int h) {
  const Key key = keyFor(file, w, h);
  if (auto t = find(key)) return t;
  if (loading_.count(key)) return finish(key);
  return upload(key, decode(key.first, key.second.first, key.second.second));
}

TextureRef TextureCache::peek(const std::string& file, int w, int h) const { return find(keyFor(file, w, h)); }

std::vector<TextureCache::Key> TextureCache::missing(const std::vector<Request>& requests) const {
  std::vector<Key> out;
  for (const auto& r : requests) {
    Key k = keyFor(r.file, r.w, r.h);
    if (!find(k) && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(std::move(k));
  }
  return out;
}

void TextureCache::launch(const Key& key) {
  if (loading_.count(key)) return;
  loading_[key] = std::async(kWorkerLaunch, &TextureCache::decode, key.first, key.second.first, key.second.second);
}

TextureRef TextureCache::finish(const Key& key) {
  auto it = loading_.find(key);
  Decoded d = it->second.get();
  loading_.erase(it);
  return upload(key, d);
}

void TextureCache::prefetch(const std::vector<Request>& requests) {
  const auto todo = missing(requests);
  if (todo.size() == 1 && !loading_.count(todo[0])) return;  // one picture gains nothing from a thread
  const std::size_t workers = decodeWorkers(true);
  for (std::size_t at = 0; at < todo.size(); at += workers) {
    const std::size_t end = std::min(todo.size(), at + workers);
    for (std::size_t i = at; i < end; ++i) launch(todo[i]);
    for (std::size_t i = at; i < end; ++i) finish(todo[i]);
  }
}

void TextureCache::startLoading(const std::vector<Request>& requests) {
  const std::size_t workers = decodeWorkers(false);
  for (const Key& k : missing(requests))
    if (loading_.size() < workers) launch(k);  // the rest start at a later call
}

void TextureCache::collect() {
  // Uploads are spread over frames: a frame takes finished pictures up to about a window-sized
  // texture's bytes (at least one), so making the next page never costs one frame much.
  constexpr std::size_t kUploadBytesPerFrame = 4u << 20;
  std::size_t bytes = 0;
  std::vector<Key> done;
  for (auto& [k, f] : loading_) {
    if (bytes >= kUploadBytesPerFrame) break;
    if (!resultAtHand(f)) continue;
    done.push_back(k);
    bytes += static_cast<std::size_t>(k.second.first) * static_cast<std::size_t>(k.second.second) * 4;
  }
  for (const Key& k : done)
    if (auto t = finish(k)) held_.emplace_back(t, prunes_);  // till a preload binds it
}

std::size_t TextureCache::live() const {
  std::set<const Texture*> seen;
  for (const auto& [k, w] : byKey_)
    if (auto t = w.lock()) seen.insert(t.get());
  return seen.size();
}

std::size_t TextureCache::bytes() const {
  std::set<const Texture*> seen;
  std::size_t n = 0;
  for (const auto& [k, w] : byKey_)
    if (auto t = w.lock(); t && seen.insert(t.get()).second) n += static_cast<std::size_t>(t->w) * t->h * 4;
  return n;
}

void TextureCache::prune() {
  // Pictures made ahead stay till the next prune but one: long enough for a preloaded scene,
  // bound every few frames, to take them.
  ++prunes_;
  std::erase_if(held_, [&](const auto& h) { return prunes_ - h.second > 1; });
  std::erase_if(byKey_, [](const auto& e) { return e.second.expired(); });
}

}  // namespace sdlb
