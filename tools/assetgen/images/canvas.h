#pragma once
// A picture being drawn: an ARGB image surface of a fixed pixel size, written out as PNG.
#include <cairo.h>

#include <filesystem>

namespace assetgen {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the PNG through a temporary file and a rename, so no half-written file is left; a large
  // picture also gets its half-size copy (platform/system/half_size.h).
  bool save(const std::filesystem::path& file);
  static constexpr long kHalfSizeFrom = 256 * 256;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace assetgen
