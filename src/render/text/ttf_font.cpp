#include "render/text/ttf_font.h"

#include "platform/core/log.h"
#include "platform/core/utf8.h"

#include <algorithm>
#include <cmath>

namespace render {

TtfFont::TtfFont(std::string file) : file_(std::move(file)) {
  // TTF_Init counts its callers, so every font object can pair it with its own TTF_Quit.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) plat::log(std::string("font: SDL_ttf does not start: ") + TTF_GetError());
}

TtfFont::~TtfFont() {
  for (auto& [size, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TtfFont::at(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 2000);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = ttfReady_ ? TTF_OpenFont(file_.c_str(), pixelSize) : nullptr;
  if (!f && !reported_) {
    reported_ = true;
    plat::log("font: cannot open " + file_ + ": " + TTF_GetError() + "; text is measured roughly and not drawn");
  }
  fonts_[pixelSize] = f;
  return f;
}

void TtfFont::measure(const std::string& text, double size, double& w, double& h) {
  const int px = static_cast<int>(std::lround(size));
  TTF_Font* f = at(px);
  int iw = 0, ih = 0;
  if (f && TTF_SizeUTF8(f, text.c_str(), &iw, &ih) == 0) {
    w = iw;
    h = ih;
    return;
  }
  // Without the font: a rough estimate keeps layouts usable, by letters ("é" is two bytes).
  w = 0.55 * size * static_cast<double>(plat::utf8Letters(text).size());
  h = 1.17 * size;
}

}  // namespace render
