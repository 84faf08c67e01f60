#pragma once
// The system font through SDL2_ttf: text measurement for the engine and fonts for the renderer.
#include "platform/display/shapes.h"

#include <SDL_ttf.h>

#include <map>
#include <string>

namespace render {

class TtfFont : public plat::FontMetrics {
 public:
  explicit TtfFont(std::string file = FARM_FONT_FILE);
  ~TtfFont() override;
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  // Size of a single line of text at `size` pixels (the size is rounded to whole pixels).
  void measure(const std::string& text, double size, double& w, double& h) override;
  // The font opened at a pixel size, kept for later calls; nullptr when the file cannot be used.
  TTF_Font* at(int pixelSize);
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  bool ttfReady_ = false;
  bool reported_ = false;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace render
