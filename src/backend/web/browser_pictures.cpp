#include "backend/web/browser_pictures.h"

#include "render/pictures/picture_load.h"
#include "render/pictures/picture_size.h"

#include <emscripten.h>

#include <functional>
#include <map>
#include <utility>

// 1 when the page's decoder took the file; it then calls farm_picture_pixels and farm_picture_done.
extern "C" int farm_picture_decode(int id, const char* file);

namespace web {
namespace {

struct Pending {
  int w = 0, h = 0;  // what the file's header declares
  render::SurfacePtr pixels;
  std::function<void(render::SurfacePtr)> done;  // with the pixels, or null: read it here
};

// Reads underway by id. A read outlives its reader and its future: its result is dropped then.
std::map<int, Pending>& pending() {
  static std::map<int, Pending> reads;
  return reads;
}

// Hands `file` to the browser's decoder; false when it is not taken (it is no picture, declares more
// pixels than any picture may have, or the browser has no decoder), and is then read here, which
// tells why it is not drawn.
bool decodeInBrowser(const std::string& file, std::pair<int, int> size, std::function<void(render::SurfacePtr)> done) {
  const auto [w, h] = size;
  if (w <= 0 || h <= 0 || w > render::kMaxPictureSide || h > render::kMaxPictureSide ||
      static_cast<long>(w) * h > render::kMaxPicturePixels)
    return false;
  static int lastId = 0;
  const int id = ++lastId;
  pending().emplace(id, Pending{w, h, nullptr, std::move(done)});
  if (farm_picture_decode(id, file.c_str())) return true;
  pending().erase(id);
  return false;
}

template <class T>
std::future<T> readHere(std::function<T()> read) {
  return std::async(std::launch::deferred, std::move(read));
}

}  // namespace

std::future<render::DecodedPicture> BrowserPictures::read(const std::string& file, int w, int h, Uint32 format) {
  render::PictureSource source = render::pictureSource(file, w, h);
  auto size = render::pictureSize(source.file);
  if (source.half() && size != std::pair{(source.fullW + 1) / 2, (source.fullH + 1) / 2}) {
    source = {file};  // not a copy of this picture
    size = render::pictureSize(file);
  }
  auto result = std::make_shared<std::promise<render::DecodedPicture>>();
  auto future = result->get_future();
  const bool taken = decodeInBrowser(source.file, size, [=](render::SurfacePtr pixels) {
    result->set_value(pixels ? render::finishPicture(std::move(pixels), source, w, h, format)
                             : render::decodePicture(file, w, h, format));
  });
  if (taken) return future;
  return readHere<render::DecodedPicture>([=] { return render::decodePicture(file, w, h, format); });
}

std::future<render::SurfacePtr> BrowserPictures::readWhole(const std::string& file) {
  auto result = std::make_shared<std::promise<render::SurfacePtr>>();
  auto future = result->get_future();
  const bool taken = decodeInBrowser(file, render::pictureSize(file), [=](render::SurfacePtr pixels) {
    result->set_value(pixels ? std::move(pixels) : render::wholePicture(file));
  });
  if (taken) return future;
  return readHere<render::SurfacePtr>([=] { return render::wholePicture(file); });
}

}  // namespace web

extern "C" {

// Where the pixels of read `id` go (w x h, 4 bytes each, rows w * 4 bytes apart); null when the
// read is not wanted or the picture is not the size its header declares.
EMSCRIPTEN_KEEPALIVE void* farm_picture_pixels(int id, int w, int h) {
  auto it = web::pending().find(id);
  if (it == web::pending().end() || w != it->second.w || h != it->second.h) return nullptr;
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
  p.done(ok ? std::move(p.pixels) : nullptr);
}

}  // extern "C"
