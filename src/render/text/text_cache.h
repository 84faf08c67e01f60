#pragma once
// Rasterised words: each (text, pixel size) is drawn once in white and tinted when drawn, and
// kept while it is drawn; words not drawn for a while are dropped.
#include "render/text/ttf_font.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace render {

class TextCache {
 public:
  TextCache(SDL_Renderer* r, TtfFont& font) : renderer_(r), font_(font) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `text` at `pixelSize`, or nullptr (empty text, no font).
  SDL_Texture* get(const std::string& text, int pixelSize);
  // Ends a frame: drops the words that have not been drawn for `keepFrames` frames.
  void endFrame(std::uint64_t keepFrames = 300);
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }  // pixels of the words kept (4 bytes each)
  std::uint64_t rasterised() const { return rasterised_; }  // words drawn by the font so far

 private:
  struct Entry {
    SDL_Texture* tex = nullptr;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
  };
  SDL_Renderer* renderer_;
  TtfFont& font_;
  std::map<std::pair<std::string, int>, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterised_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace render
