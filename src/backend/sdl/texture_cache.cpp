#include "backend/sdl/texture_cache.h"

#include "backend/sdl/area_scale.h"

#include <SDL_image.h>

#include <algorithm>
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

}  // namespace

// Reading, scaling and inspecting a picture: plain CPU work, safe on any thread.
TextureCache::Decoded TextureCache::decode(const std::string& file, int w, int h) {
  Decoded d;
  SDL_Surface* src = IMG_Load(file.c_str());
  if (!src) return d;
  d.fileW = src->w;
  d.fileH = src->h;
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

TextureRef TextureCache::get(const std::string& file, int w, int h) {
  const Key key = keyFor(file, w, h);
  if (auto t = find(key)) return t;
  return upload(key, decode(key.first, key.second.first, key.second.second));
}

void TextureCache::prefetch(const std::vector<Request>& requests) {
  held_.clear();
  std::vector<Key> todo;
  for (const auto& r : requests) {
    Key k = keyFor(r.file, r.w, r.h);
    if (!find(k) && std::find(todo.begin(), todo.end(), k) == todo.end()) todo.push_back(std::move(k));
  }
  if (todo.size() < 2) return;  // one picture gains nothing from another thread
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  for (std::size_t at = 0; at < todo.size(); at += workers) {
    std::vector<std::future<Decoded>> jobs;
    const std::size_t end = std::min(todo.size(), at + workers);
    for (std::size_t i = at; i < end; ++i)
      jobs.push_back(std::async(std::launch::async, &TextureCache::decode, todo[i].first, todo[i].second.first,
                                todo[i].second.second));
    for (std::size_t i = at; i < end; ++i)
      if (auto t = upload(todo[i], jobs[i - at].get())) held_.push_back(t);
  }
}

std::size_t TextureCache::live() const {
  std::set<const Texture*> seen;
  for (const auto& [k, w] : byKey_)
    if (auto t = w.lock()) seen.insert(t.get());
  return seen.size();
}

void TextureCache::prune() {
  held_.clear();
  std::erase_if(byKey_, [](const auto& e) { return e.second.expired(); });
}

}  // namespace sdlb
