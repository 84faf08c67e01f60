/*
 * Looks words up by text and pixel size, rasterises a missing one and stamps the entry with the
 * current frame. Only endFrame advances that frame count, and its sweep frees textures by the
 * stamp.
 */
#include "render/text/text_cache.h"

namespace render {

TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.tex) SDL_DestroyTexture(e.tex);
}

SDL_Texture* TextCache::get(const std::string& text, int pixelSize) {
  if (text.empty() || pixelSize < 1) return nullptr;
  auto key = std::make_pair(text, pixelSize);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    if (TTF_Font* f = font_.at(pixelSize)) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        e.tex = SDL_CreateTextureFromSurface(renderer_, s);
        if (e.tex) e.bytes = static_cast<std::size_t>(s->w) * s->h * 4;
        bytes_ += e.bytes;
        SDL_FreeSurface(s);
        if (e.tex) {
          SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
        }
        ++rasterised_;
      }
    }
    // A word that could not be rasterised is stored too, with a null texture, so the font is not
    // tried again until the entry is swept.
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return it->second.tex;
}

void TextCache::endFrame(std::uint64_t keepFrames) {
  ++frame_;
  // With keepFrames at 300, a word last fetched at frame 10 survives the sweep at 300 (age 290)
  // and goes at 360.
  if (frame_ % 60 != 0) return;
  std::erase_if(entries_, [&](auto& kv) {
    if (frame_ - kv.second.lastUsed <= keepFrames) return false;
    if (kv.second.tex) SDL_DestroyTexture(kv.second.tex);
    bytes_ -= kv.second.bytes;
    return true;
  });
}

}  // namespace render
