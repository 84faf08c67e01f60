#include "images/canvas.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace assetgen {
namespace fs = std::filesystem;

namespace {

bool replaceWith(const fs::path& tmp, const fs::path& file) {
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

fs::path tempFor(const fs::path& file) { return fs::path(file.string() + ".part"); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::save(const fs::path& file) {
  cairo_surface_flush(surface_);
  const fs::path tmp = tempFor(file);
  if (cairo_surface_write_to_png(surface_, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", tmp.c_str());
    return false;
  }
  return replaceWith(tmp, file);
}

bool upToDate(const fs::path& file) {
  std::error_code ec;
  const auto made = fs::last_write_time(file, ec);
  if (ec) return false;
  const auto tool = fs::last_write_time("/proc/self/exe", ec);
  return !ec && made > tool;
}

bool writeText(const fs::path& file, const std::string& text) {
  const fs::path tmp = tempFor(file);
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  return replaceWith(tmp, file);
}

}  // namespace assetgen
