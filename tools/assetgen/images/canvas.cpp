/*
 * Owns a cairo image surface with its context and turns the drawing into PNG files. Callers draw
 * through the context; save then flushes the surface, writes the full-size file and, from
 * kHalfSizeFrom pixels up, a scaled copy as well. A failed write at either step makes save return
 * false.
 */
#include "images/canvas.h"

#include "output/output_file.h"
#include "platform/system/half_size.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace assetgen {
namespace fs = std::filesystem;

// Members are initialised in the order they are declared, so surface_ must stay ahead of cr_,
// which is created from it.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {

bool writePng(cairo_surface_t* surface, const fs::path& file) {
  const fs::path tmp = tempFor(file);
  if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", tmp.c_str());
    return false;
  }
  return replaceWith(tmp, file);
}

// The half-size copy renderers read when they show the picture at half size or less.
bool writeHalfSize(cairo_surface_t* full, int width, int height, const fs::path& file) {
  // Odd sizes round up: 301 x 200 becomes 151 x 100, and a side of 1 stays 1.
  const int w = (width + 1) / 2, h = (height + 1) / 2;
  cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(half);
  cairo_scale(cr, static_cast<double>(w) / width, static_cast<double>(h) / height);
  cairo_set_source_surface(cr, full, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // SOURCE replaces the pixels, alpha included, instead of blending.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(half);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const bool ok = writePng(half, file);
  cairo_surface_destroy(half);
  return ok;
}

}  // namespace

bool Canvas::save(const fs::path& file) {
  cairo_surface_flush(surface_);
  if (!writePng(surface_, file)) return false;
  // Small pictures decode fast enough at full size.
  if (static_cast<long>(width_) * height_ < kHalfSizeFrom) return true;
  return writeHalfSize(surface_, width_, height_, plat::halfSizeVariant(file.string()));
}

}  // namespace assetgen
