#include "backend/sdl/texture_cache.h"

#include "backend/sdl/area_scale.h"

#include <SDL_image.h>

#include <algorithm>
#include <set>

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

TextureRef TextureCache::get(const std::string& file, int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  // Once the file's size is known, a request at or above it names the full-size texture.
  if (auto fs = fileSizes_.find(file); fs != fileSizes_.end()) {
    w = std::min(w, fs->second.first);
    h = std::min(h, fs->second.second);
  }
  const auto key = std::make_pair(file, std::make_pair(w, h));
  if (auto it = byKey_.find(key); it != byKey_.end())
    if (auto t = it->second.lock()) return t;

  SDL_Surface* src = IMG_Load(file.c_str());
  if (!src) return nullptr;
  fileSizes_[file] = {src->w, src->h};
  SDL_Surface* scaled = areaScale(src, w, h);
  auto t = std::make_shared<Texture>();
  t->fileW = src->w;
  t->fileH = src->h;
  SDL_FreeSurface(src);
  if (!scaled) return nullptr;
  t->opaque = fullyOpaque(scaled);
  t->tex = SDL_CreateTextureFromSurface(renderer_, scaled);
  t->w = scaled->w;
  t->h = scaled->h;
  SDL_FreeSurface(scaled);
  if (!t->tex) return nullptr;
  SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t->tex, SDL_ScaleModeLinear);
  // Store under the size actually made, and under the request when that was capped.
  byKey_[std::make_pair(file, std::make_pair(t->w, t->h))] = t;
  byKey_[key] = t;
  return t;
}

std::size_t TextureCache::live() const {
  std::set<const Texture*> seen;
  for (const auto& [k, w] : byKey_)
    if (auto t = w.lock()) seen.insert(t.get());
  return seen.size();
}

void TextureCache::prune() {
  std::erase_if(byKey_, [](const auto& e) { return e.second.expired(); });
}

}  // namespace sdlb
