#include "render/pictures/area_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {
namespace {

// The source pixels that one target pixel covers along an axis, with their shares.
struct Span {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Span> spans(int srcN, int dstN) {
  std::vector<Span> out(static_cast<std::size_t>(dstN));
  const double step = static_cast<double>(srcN) / dstN;
  for (int d = 0; d < dstN; ++d) {
    const double a = d * step, b = std::min<double>(srcN, (d + 1) * step);
    Span& s = out[static_cast<std::size_t>(d)];
    s.first = static_cast<int>(std::floor(a));
    const int last = std::min(srcN - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int i = s.first; i <= last; ++i) {
      const double lo = std::max<double>(a, i), hi = std::min<double>(b, i + 1);
      s.weights.push_back(static_cast<float>((hi - lo) / step));
    }
  }
  return out;
}

// Where each channel's byte sits in a pixel of a 32-bit format.
int byteOf(Uint8 shift) { return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8; }

// An RGBA32 picture's pixels reordered where they are into `format`, and moved to a surface of
// that format: a large picture is never held twice. Null (nothing changed) when that cannot be.
SDL_Surface* reorderInPlace(SDL_Surface* src, Uint32 format) {
  if (src->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(src) || (src->flags & SDL_PREALLOC) ||
      src->refcount != 1)
    return nullptr;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(src->pixels, src->w, src->h, 32, src->pitch, format);
  if (!dst) return nullptr;
  const SDL_PixelFormat& pf = *dst->format;
  const int ir = byteOf(pf.Rshift), ig = byteOf(pf.Gshift), ib = byteOf(pf.Bshift), ia = byteOf(pf.Ashift);
  for (int y = 0; y < src->h; ++y) {
    auto* p = static_cast<Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
    for (int x = 0; x < src->w; ++x, p += 4) {
      const Uint8 r = p[0], g = p[1], b = p[2], a = p[3];
      p[ir] = r;
      p[ig] = g;
      p[ib] = b;
      p[ia] = a;
    }
  }
  // The pixels are the new surface's now, freed as they were allocated.
  dst->flags = (dst->flags & ~static_cast<Uint32>(SDL_PREALLOC)) | (src->flags & SDL_SIMD_ALIGNED);
  src->flags |= SDL_PREALLOC;
  src->pixels = nullptr;
  return dst;
}

}  // namespace

SDL_Surface* areaScale(SDL_Surface* src, int w, int h, Uint32 format) {
  if (!src) return nullptr;
  w = std::clamp(w, 1, src->w);
  h = std::clamp(h, 1, src->h);
  if (w == src->w && h == src->h) return SDL_ConvertSurfaceFormat(src, format, 0);
  // Read as RGBA bytes; a picture decoded so already is read where it is, as a copy of a large
  // one would add its whole size to the peak memory of reading it.
  const bool asIs = src->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(src);
  SDL_Surface* rgba = asIs ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;

  const int sw = rgba->w, sh = rgba->h;
  const auto xs = spans(sw, w), ys = spans(sh, h);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!dst) {
    if (rgba != src) SDL_FreeSurface(rgba);
    return nullptr;
  }
  // Where each channel's byte sits in a target pixel.
  const SDL_PixelFormat& pf = *dst->format;
  const int ir = byteOf(pf.Rshift), ig = byteOf(pf.Gshift), ib = byteOf(pf.Bshift), ia = byteOf(pf.Ashift);
  // A source row's horizontal pass in premultiplied floats (w wide), made as the vertical pass
  // needs it: neighbouring target rows share at most one source row, which is kept, so memory is
  // two rows however large the picture.
  std::vector<float> across(static_cast<std::size_t>(w) * 4), sum(static_cast<std::size_t>(w) * 4);
  int made = -1;
  auto rowAcross = [&](int y) {
    if (y == made) return;
    made = y;
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < w; ++x) {
      const Span& s = xs[static_cast<std::size_t>(x)];
      float r = 0, g = 0, b = 0, a = 0;
      for (std::size_t k = 0; k < s.weights.size(); ++k) {
        const Uint8* p = row + (s.first + static_cast<int>(k)) * 4;
        const float wa = s.weights[k] * p[3];
        r += wa * p[0];
        g += wa * p[1];
        b += wa * p[2];
        a += wa;
      }
      across[static_cast<std::size_t>(x) * 4 + 0] = r;
      across[static_cast<std::size_t>(x) * 4 + 1] = g;
      across[static_cast<std::size_t>(x) * 4 + 2] = b;
      across[static_cast<std::size_t>(x) * 4 + 3] = a;
    }
  };
  for (int y = 0; y < h; ++y) {
    const Span& s = ys[static_cast<std::size_t>(y)];
    std::fill(sum.begin(), sum.end(), 0.f);
    for (std::size_t k = 0; k < s.weights.size(); ++k) {
      rowAcross(s.first + static_cast<int>(k));
      const float wk = s.weights[k];
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += wk * across[i];
    }
    auto* row = static_cast<Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(y) * dst->pitch;
    for (int x = 0; x < w; ++x) {
      const float* p = &sum[static_cast<std::size_t>(x) * 4];
      const float r = p[0], g = p[1], b = p[2], a = p[3];
      Uint8* o = row + x * 4;
      if (a <= 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      o[ir] = static_cast<Uint8>(std::lround(std::min(255.f, r / a)));
      o[ig] = static_cast<Uint8>(std::lround(std::min(255.f, g / a)));
      o[ib] = static_cast<Uint8>(std::lround(std::min(255.f, b / a)));
      o[ia] = static_cast<Uint8>(std::lround(std::min(255.f, a)));
    }
  }
  if (rgba != src) SDL_FreeSurface(rgba);
  return dst;
}

SDL_Surface* areaScaleAndFree(SDL_Surface* src, int w, int h, Uint32 format) {
  if (!src) return nullptr;
  const bool ownSize = w >= src->w && h >= src->h;
  if (ownSize && src->format->format == format && !SDL_MUSTLOCK(src)) return src;  // already as asked
  SDL_Surface* out = ownSize ? reorderInPlace(src, format) : nullptr;
  if (!out) out = areaScale(src, w, h, format);
  SDL_FreeSurface(src);
  return out;
}

}  // namespace render
