#include "backend/web/browser_pictures.h"

#include "render/pictures/picture_load.h"
#include "render/pictures/png_size.h"

#include <emscripten.h>

#include <map>
#include <utility>

// 1 when the page's decoder took the file; it then calls farm_picture_pixels and farm_picture_done.
extern "C" int farm_picture_decode(int id, const char* file);

namespace web {
namespace {

struct Pending {
  std::promise<render::DecodedPicture> result;
  std::string file;
  int w = 0, h = 0;
  Uint32 format = 0;
  render::PictureSource source;
  int readW = 0, readH = 0;  // what the source's header declares
  render::SurfacePtr pixels;
};

// Reads underway by id. A read outlives its reader and its future: its result is dropped then.
std::map<int, Pending>& pending() {
  static std::map<int, Pending> reads;
  return reads;
}

std::future<render::DecodedPicture> readHere(const std::string& file, int w, int h, Uint32 format) {
  return std::async(std::launch::deferred, [=] { return render::decodePicture(file, w, h, format); });
}

}  // namespace

std::future<render::DecodedPicture> BrowserPictures::read(const std::string& file, int w, int h, Uint32 format) {
  Pending p{{}, file, w, h, format, render::pictureSource(file, w, h)};
  auto [rw, rh] = render::pngSize(p.source.file);
  if (p.source.half() && (rw != (p.source.fullW + 1) / 2 || rh != (p.source.fullH + 1) / 2)) {
    p.source = {file};  // not a copy of this picture
    std::tie(rw, rh) = render::pngSize(file);
  }
  // Pictures that are no PNG, or declare more pixels than any may have, are read here, which
  // tells why they are not drawn.
  if (rw <= 0 || rh <= 0 || rw > render::kMaxPictureSide || rh > render::kMaxPictureSide ||
      static_cast<long>(rw) * rh > render::kMaxPicturePixels)
    return readHere(file, w, h, format);
  p.readW = rw;
  p.readH = rh;
  static int lastId = 0;
  const int id = ++lastId;
  auto future = p.result.get_future();
  const std::string source = p.source.file;
  pending().emplace(id, std::move(p));
  if (!farm_picture_decode(id, source.c_str())) {
    pending().erase(id);
    return readHere(file, w, h, format);
  }
  return future;
}

}  // namespace web

extern "C" {

// Where the pixels of read `id` go (w x h, 4 bytes each, rows w * 4 bytes apart); null when the
// read is not wanted or the picture is not the size its header declares.
EMSCRIPTEN_KEEPALIVE void* farm_picture_pixels(int id, int w, int h) {
  auto it = web::pending().find(id);
  if (it == web::pending().end() || w != it->second.readW || h != it->second.readH) return nullptr;
  web::Pending& p = it->second;
  p.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!p.pixels || p.pixels->pitch != w * 4) {
    p.pixels.reset();
    return nullptr;
  }
  return p.pixels->pixels;
}

// Read `id` ended: its pixels are in (ok), or the browser could not decode it, which is then read
// here as it would have been without the browser.
EMSCRIPTEN_KEEPALIVE void farm_picture_done(int id, int ok) {
  auto it = web::pending().find(id);
  if (it == web::pending().end()) return;
  web::Pending p = std::move(it->second);
  web::pending().erase(it);
  if (ok && p.pixels)
    p.result.set_value(render::finishPicture(std::move(p.pixels), p.source, p.w, p.h, p.format));
  else
    p.result.set_value(render::decodePicture(p.file, p.w, p.h, p.format));
}

}  // extern "C"
