#include "render/pictures/picture_decode.h"

#include "render/pictures/area_scale.h"
#include "render/pictures/picture_load.h"
#include "render/pictures/picture_size.h"
#include "platform/system/half_size.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace render {
namespace {

// For 32-bit pixels.
bool fullyOpaque(SDL_Surface* s) {
  const Uint32 alpha = s->format->Amask;
  if (!alpha) return true;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & alpha) != alpha) return false;
  }
  return true;
}

SurfacePtr readFor(const std::string& file, int w, int h, PictureSource& source) {
  source = pictureSource(file, w, h);
  if (source.half()) {
    if (SurfacePtr half{loadPicture(source.file)}) {
      if (half->w == (source.fullW + 1) / 2 && half->h == (source.fullH + 1) / 2) return half;
    }
    source = {file};  // not a copy of this picture
  }
  return SurfacePtr{loadPicture(file)};
}

}  // namespace

PictureSource pictureSource(const std::string& file, int w, int h) {
  const std::string halfFile = plat::halfSizeVariant(file);
  std::error_code ec;
  const auto [fw, fh] = std::filesystem::exists(halfFile, ec) ? pictureSize(file) : std::pair<int, int>{0, 0};
  if (fw > 0 && w <= (fw + 1) / 2 && h <= (fh + 1) / 2) return {halfFile, fw, fh};
  return {file};
}

DecodedPicture decodePicture(const std::string& file, int w, int h, Uint32 format) {
  w = std::max(1, w);
  h = std::max(1, h);
  PictureSource source;
  SurfacePtr src = readFor(file, w, h, source);
  if (const std::string shared = src ? std::string() : sharedPictureFor(file); !shared.empty())
    src = readFor(shared, w, h, source);  // a language's copy is damaged
  if (!src) return {};
  return finishPicture(std::move(src), source, w, h, format);
}

SurfacePtr wholePicture(const std::string& file) {
  SurfacePtr px{loadPicture(file)};
  if (px && px->format->format != SDL_PIXELFORMAT_RGBA32) px.reset(SDL_ConvertSurfaceFormat(px.get(), SDL_PIXELFORMAT_RGBA32, 0));
  return px;
}

DecodedPicture finishPicture(SurfacePtr read, const PictureSource& source, int w, int h, Uint32 format) {
  DecodedPicture d;
  if (!read) return d;
  w = std::max(1, w);
  h = std::max(1, h);
  d.fileW = source.half() ? source.fullW : read->w;
  d.fileH = source.half() ? source.fullH : read->h;
  // Within a tenth of the picture's own size, it is used as it is: scaling a large picture by so
  // little costs more time (tens of milliseconds) than the few pixels it saves are worth.
  if (w * 10 >= read->w * 9 && h * 10 >= read->h * 9) {
    w = read->w;
    h = read->h;
  }
  d.pixels.reset(areaScaleAndFree(read.release(), w, h, format));  // in the texture's own layout
  if (d.pixels) d.opaque = fullyOpaque(d.pixels.get());
  if (d.pixels && !d.opaque) d.ink = InkMap::of(d.pixels.get());
  return d;
}

}  // namespace render
