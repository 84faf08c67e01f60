/*
 * Turns a display tree into a PNG file in steps: the tree is drawn into a target texture and read
 * back as a surface, the surface is encoded into a string, and the string goes to writeFileAtomic.
 * Encoding in memory first means that a failed encode never touches the destination. The surface
 * from renderToSurface belongs to its caller until writePicture takes it over.
 */
#include "render/capture/capture.h"

#include "render/tree/render_target.h"
#include "platform/core/log.h"
#include "platform/system/files.h"

#include <SDL_image.h>


namespace render {

SDL_Surface* renderToSurface(SDL_Renderer* renderer, TreeRenderer& tree, const plat::Group& stage, int w, int h) {
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    plat::log(std::string("capture: no render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* prev = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  tree.draw(stage, w, h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The read takes its pixels from the current render target, so it must come before the previous
  // target is set again. A failed read frees the surface, so the caller gets either a full picture
  // or null.
  if (out && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
    plat::log(std::string("capture: cannot read the picture back: ") + SDL_GetError());
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_SetRenderTarget(renderer, prev);
  destroyRenderTarget(renderer, target);
  return out;
}

namespace {

// An SDL_RWops that collects what is written in a string, so that writing the file is left to
// code that checks every step.
struct Collected {
  std::string bytes;
  std::size_t at = 0;
};

Sint64 collectedSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Collected*>(rw->hidden.unknown.data1)->bytes.size()); }

Sint64 collectedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* c = static_cast<Collected*>(rw->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(c->at)
                                                                        : static_cast<Sint64>(c->bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  // A position past the end is accepted; the next write fills the gap with zero bytes when it
  // grows the string.
  c->at = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(c->at);
}

size_t collectedRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t collectedWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* c = static_cast<Collected*>(rw->hidden.unknown.data1);
  const std::size_t n = size * count;
  // With 10 bytes held and `at` 8, a write of 4 grows the string to 12 and replaces bytes 8 to 11.
  // A write that ends within the held bytes keeps the length, so earlier output can be patched
  // after a seek back.
  if (c->bytes.size() < c->at + n) c->bytes.resize(c->at + n);
  c->bytes.replace(c->at, n, static_cast<const char*>(data), n);
  c->at += n;
  return count;
}

int collectedClose(SDL_RWops*) { return 0; }

}  // namespace

std::optional<std::string> encodePng(SDL_Surface* picture) {
  if (!picture) return std::nullopt;
  Collected out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return std::nullopt;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = collectedSize;
  rw->seek = collectedSeek;
  rw->read = collectedRead;
  rw->write = collectedWrite;
  rw->close = collectedClose;
  // The 0 tells SDL_image to leave `rw` open, so it is freed here once, whether or not the
  // encoding worked.
  const bool ok = IMG_SavePNG_RW(picture, rw, 0) == 0;
  SDL_FreeRW(rw);
  if (!ok) {
    plat::log(std::string("capture: the picture cannot be encoded: ") + IMG_GetError());
    return std::nullopt;
  }
  return std::move(out.bytes);
}

bool writePng(SDL_Surface* picture, const std::string& file) {
  const auto png = encodePng(picture);
  return png && plat::writeFileAtomic(file, *png);
}

bool writePicture(SDL_Surface* picture, const std::string& file) {
  if (!picture) {
    plat::log("capture: the screen could not be drawn; " + file + " not written");
    return false;
  }
  const bool ok = writePng(picture, file);
  // Freed after a failed write too, so the caller must not use the picture again.
  SDL_FreeSurface(picture);
  return ok;
}

}  // namespace render
