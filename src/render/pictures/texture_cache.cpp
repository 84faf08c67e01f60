#include "render/pictures/texture_cache.h"

#include "render/pictures/area_scale.h"
#include "render/pictures/picture_load.h"
#include "render/pictures/png_size.h"
#include "render/pictures/worker_launch.h"
#include "platform/system/half_size.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <set>
#include <thread>

namespace render {

Texture::~Texture() {
  if (tex) SDL_DestroyTexture(tex);
}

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

// The picture to read for a texture of w x h: the half-size copy when there is one and it is
// enough. Only pictures with a copy pay for reading the full file's header.
SDL_Surface* readFor(const std::string& file, int w, int h, int& fileW, int& fileH) {
  const std::string halfFile = plat::halfSizeVariant(file);
  std::error_code ec;
  const auto [fw, fh] = std::filesystem::exists(halfFile, ec) ? pngSize(file) : std::pair<int, int>{0, 0};
  if (fw > 0 && w <= (fw + 1) / 2 && h <= (fh + 1) / 2) {
    if (SDL_Surface* half = loadPicture(halfFile)) {
      if (half->w == (fw + 1) / 2 && half->h == (fh + 1) / 2) {
        fileW = fw;
        fileH = fh;
        return half;
      }
      SDL_FreeSurface(half);  // not a copy of this picture
    }
  }
  SDL_Surface* src = loadPicture(file);
  if (src) {
    fileW = src->w;
    fileH = src->h;
  }
  return src;
}

std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

// The largest pictures take longest to read: they start first.
template <typename Keys>
Keys largestFirst(Keys keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return textureBytes(a.second.first, a.second.second) > textureBytes(b.second.first, b.second.second);
  });
  return keys;
}

// Pictures read at once. Each holds a whole decoded file while it is scaled: pictures wanted soon
// (by the first frame, or a page turn waiting for them) get more; reading ahead fewer, since it
// has time and would only raise the peak memory.
std::size_t decodeWorkers(bool waiting) {
  // Counted once: each count reads a system file, and a waiting page turn asks every frame.
  static const std::size_t cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores, 1, waiting ? 8 : 4);
}

}  // namespace

// Reading, scaling and inspecting a picture: plain CPU work, safe on any thread.
TextureCache::Decoded TextureCache::decode(const std::string& file, int w, int h, Uint32 format) {
  Decoded d;
  SDL_Surface* src = readFor(file, std::max(1, w), std::max(1, h), d.fileW, d.fileH);
  if (const std::string shared = src ? std::string() : sharedPictureFor(file); !shared.empty())
    src = readFor(shared, std::max(1, w), std::max(1, h), d.fileW, d.fileH);  // a language's copy is damaged
  if (!src) return d;
  // Within a tenth of the picture's own size, it is used as it is: scaling a large picture by so
  // little costs more time (tens of milliseconds) than the few pixels it saves are worth.
  if (w * 10 >= src->w * 9 && h * 10 >= src->h * 9) {
    w = src->w;
    h = src->h;
  }
  d.pixels = areaScaleAndFree(src, w, h, format);  // in the texture's own layout
  if (d.pixels) d.opaque = fullyOpaque(d.pixels);
  if (d.pixels && !d.opaque) d.ink = InkMap::of(d.pixels);
  return d;
}

TextureCache::TextureCache(SDL_Renderer* r, Uint32 readFormat) : format_(readFormat) {
  if (r) attach(r);
}

void TextureCache::attach(SDL_Renderer* r) {
  renderer_ = r;
  // OpenGL's own layout where the renderer has it, else its first format with alpha, as it would
  // choose for a picture itself (8 bits a channel, as pictures are scaled).
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0) return;
  const bool openGl = std::string(info.name).rfind("opengl", 0) == 0;
  std::vector<Uint32> usable;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (const Uint32 f = info.texture_formats[i];
        !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f) && SDL_PIXELLAYOUT(f) == SDL_PACKEDLAYOUT_8888)
      usable.push_back(f);
  if (openGl && std::find(usable.begin(), usable.end(), kOpenGlPictureFormat) != usable.end())
    format_ = kOpenGlPictureFormat;
  else if (!usable.empty())
    format_ = usable.front();
}

TextureCache::Key TextureCache::keyFor(const std::string& file, int w, int h) const {
  w = std::max(1, w);
  h = std::max(1, h);
  // Once the file's size is known, a request at or above it names the full-size texture.
  if (auto fs = fileSizes_.find(file); fs != fileSizes_.end()) {
    w = std::min(w, fs->second.first);
    h = std::min(h, fs->second.second);
  }
  return {file, {w, h}};
}

TextureRef TextureCache::find(const Key& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second.lock();
}

TextureRef TextureCache::upload(const Key& key, Decoded d) {
  Uploading u{key, d};
  uploadRows(u, std::numeric_limits<std::size_t>::max());
  return adopt(u);
}

std::size_t TextureCache::uploadRows(Uploading& u, std::size_t budget) {
  SDL_Surface* px = u.decoded.pixels;
  if (!px || u.rows >= px->h) return 0;
  std::size_t spent = 0;
  if (!u.tex) {
    if (px->format->format != format_) {  // read before the renderer was known, in another layout
      if (SDL_Surface* c = SDL_ConvertSurfaceFormat(px, format_, 0)) {
        SDL_FreeSurface(px);
        u.decoded.pixels = px = c;
      }
    }
    u.tex = SDL_CreateTexture(renderer_, px->format->format, SDL_TEXTUREACCESS_STATIC, px->w, px->h);
    if (!u.tex) {  // a format this renderer lacks: converted as a whole
      u.tex = SDL_CreateTextureFromSurface(renderer_, px);
      u.rows = px->h;
      return textureBytes(px->w, px->h);
    }
    // Making a texture costs a software driver about as much as uploading half of it: a large
    // one takes a frame's budget by itself, and its rows follow in the next frames.
    spent = textureBytes(px->w, px->h) / 2;
    if (spent >= budget) return spent;
  }
  const std::size_t rowBytes = textureBytes(px->w, 1);
  const auto left = static_cast<std::size_t>(px->h - u.rows);
  const int rows = static_cast<int>(std::clamp<std::size_t>((budget - spent) / rowBytes, 1, left));
  const SDL_Rect band{0, u.rows, px->w, rows};
  const auto* from = static_cast<const Uint8*>(px->pixels) + static_cast<std::ptrdiff_t>(u.rows) * px->pitch;
  SDL_UpdateTexture(u.tex, &band, from, px->pitch);
  u.rows += rows;
  return spent + rowBytes * static_cast<std::size_t>(rows);
}

TextureRef TextureCache::adopt(Uploading& u) {
  Decoded& d = u.decoded;
  if (d.fileW > 0) fileSizes_[u.key.first] = {d.fileW, d.fileH};
  if (!d.pixels) return nullptr;
  std::shared_ptr<Texture> t(new Texture, [retired = retired_](const Texture* gone) {
    if (retired->atOnce)
      delete gone;
    else
      retired->textures.push_back(gone);
  });
  t->fileW = d.fileW;
  t->fileH = d.fileH;
  t->opaque = d.opaque;
  t->ink = std::move(d.ink);
  t->tex = u.tex;
  t->w = d.pixels->w;
  t->h = d.pixels->h;
  SDL_FreeSurface(d.pixels);
  d.pixels = nullptr;
  u.tex = nullptr;
  if (!t->tex) return nullptr;
  SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t->tex, SDL_ScaleModeLinear);
  // Stored under the size actually made, and under the request when that was capped.
  byKey_[{u.key.first, {t->w, t->h}}] = t;
  byKey_[u.key] = t;
  return t;
}

TextureCache::~TextureCache() {
  if (retired_) {
    retireAll();
    retired_->atOnce = true;
  }
  for (auto& [k, f] : loading_)
    if (SDL_Surface* s = f.get().pixels) SDL_FreeSurface(s);
  for (auto& u : uploading_) {
    if (u.decoded.pixels) SDL_FreeSurface(u.decoded.pixels);
    if (u.tex) SDL_DestroyTexture(u.tex);
  }
}

TextureRef TextureCache::get(const std::string& file, int w, int h) {
  const Key key = keyFor(file, w, h);
  if (auto t = find(key)) return t;
  if (underway(key)) return finish(key);
  ++reads_;
  return upload(key, decode(key.first, key.second.first, key.second.second, format_));
}

TextureRef TextureCache::peek(const std::string& file, int w, int h) const { return find(keyFor(file, w, h)); }

std::vector<TextureCache::Key> TextureCache::missing(const std::vector<Request>& requests) const {
  std::vector<Key> out;
  for (const auto& r : requests) {
    Key k = keyFor(r.file, r.w, r.h);
    if (!find(k) && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(std::move(k));
  }
  return out;
}

bool TextureCache::underway(const Key& key) const {
  return loading_.count(key) ||
         std::any_of(uploading_.begin(), uploading_.end(), [&](const Uploading& u) { return u.key == key; });
}

void TextureCache::launch(const Key& key) {
  if (underway(key)) return;
  ++reads_;
  // Read ahead of a page or while a turn waits: the frames meanwhile come first.
  loading_[key] = std::async(kWorkerLaunch, [key, format = format_] {
    lowerWorkerPriority();
    return decode(key.first, key.second.first, key.second.second, format);
  });
}

TextureRef TextureCache::finish(const Key& key) {
  auto up = std::find_if(uploading_.begin(), uploading_.end(), [&](const Uploading& u) { return u.key == key; });
  if (up != uploading_.end()) {
    Uploading u = *up;
    uploading_.erase(up);
    uploadRows(u, std::numeric_limits<std::size_t>::max());
    return adopt(u);
  }
  auto it = loading_.find(key);
  if (it == loading_.end()) return find(key);
  Decoded d = it->second.get();
  loading_.erase(it);
  return upload(key, d);
}

std::vector<TextureRef> TextureCache::prefetch(const std::vector<Request>& requests) {
  std::vector<TextureRef> made;
  const auto todo = largestFirst(missing(requests));
  if (todo.size() == 1 && !underway(todo[0])) return made;  // one picture gains nothing from a thread
  // A worker starts on the next as soon as one is done, and what is read is uploaded while the
  // rest is read: the wait is about the largest picture's, not the sum of each batch's largest.
  const std::size_t workers = decodeWorkers(true);
  std::vector<Key> reading;
  std::size_t next = 0;
  auto ready = [&](const Key& k) {
    auto it = loading_.find(k);
    return it == loading_.end() || resultAtHand(it->second);
  };
  while (next < todo.size() || !reading.empty()) {
    while (next < todo.size() && (reading.empty() || (reading.size() < workers && mayStart(todo[next], workers)))) {
      launch(todo[next]);
      reading.push_back(todo[next++]);
    }
    auto done = std::find_if(reading.begin(), reading.end(), ready);
    if (done == reading.end()) {
      loading_.at(reading.front()).wait_for(std::chrono::milliseconds(1));
      continue;
    }
    if (auto t = finish(*done)) made.push_back(std::move(t));
    reading.erase(done);
  }
  return made;
}

void TextureCache::startLoading(const std::vector<Request>& requests, bool soon) {
  const std::size_t workers = decodeWorkers(soon);
  for (const Key& k : largestFirst(missing(requests)))
    if (mayStart(k, workers)) launch(k);  // the rest start at a later call
}

void TextureCache::readAll(const std::vector<Request>& requests) {
  if (kWorkerLaunch == std::launch::deferred) return startLoading(requests, true);  // no threads
  struct Queue {
    std::vector<Key> keys;
    std::vector<std::promise<Decoded>> read;
    std::atomic<std::size_t> next{0};
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  };
  auto q = std::make_shared<Queue>();
  for (Key& k : largestFirst(missing(requests)))
    if (!underway(k)) q->keys.push_back(std::move(k));
  q->read.resize(q->keys.size());
  q->format = format_;
  for (std::size_t i = 0; i < q->keys.size(); ++i) {
    loading_[q->keys[i]] = q->read[i].get_future();
    ++reads_;
  }
  for (std::size_t n = std::min(q->keys.size(), decodeWorkers(true)); n > 0; --n)
    readers_.push_back(std::async(std::launch::async, [q] {
      for (std::size_t i; (i = q->next++) < q->keys.size();) {
        const Key& k = q->keys[i];
        q->read[i].set_value(decode(k.first, k.second.first, k.second.second, q->format));
      }
    }));
}

bool TextureCache::mayStart(const Key& key, std::size_t workers) const {
  // Pictures being read or waiting for their upload hold their pixels (and, while being read,
  // the whole file's): a bound on their bytes bounds the peak memory, whatever the pictures.
  constexpr std::size_t kReadingBytes = 64u << 20;
  std::size_t bytes = 0;
  for (const auto& [k, f] : loading_) bytes += textureBytes(k.second.first, k.second.second);
  for (const auto& u : uploading_) bytes += textureBytes(u.key.second.first, u.key.second.second);
  const std::size_t n = loading_.size() + uploading_.size();
  return n == 0 || (n < workers && bytes + textureBytes(key.second.first, key.second.second) <= kReadingBytes);
}

std::size_t TextureCache::collect(std::size_t budget) {
  // Uploads are spread over frames: each takes up to `budget` bytes of pixels, in bands of rows
  // (at least one row), so that making the next page never costs one frame much.
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (!resultAtHand(it->second)) {
      ++it;
      continue;
    }
    uploading_.push_back({it->first, it->second.get()});
    it = loading_.erase(it);
  }
  std::size_t spent = 0;
  while (!uploading_.empty() && spent < budget) {
    Uploading& u = uploading_.front();
    spent += uploadRows(u, budget - spent);
    if (u.decoded.pixels && u.rows < u.decoded.pixels->h) break;
    Uploading done = u;
    uploading_.erase(uploading_.begin());
    if (auto t = adopt(done)) held_.emplace_back(t, prunes_);  // till a preload binds it
  }
  return spent;
}

bool TextureCache::uploadsWaiting() const {
  return !uploading_.empty() ||
         std::any_of(loading_.begin(), loading_.end(), [](const auto& kv) { return resultAtHand(kv.second); });
}

std::size_t TextureCache::live() const {
  std::set<const Texture*> seen;
  for (const auto& [k, w] : byKey_)
    if (auto t = w.lock()) seen.insert(t.get());
  return seen.size();
}

void TextureCache::retire(std::size_t budget) {
  if (!retired_) return;
  auto& gone = retired_->textures;
  std::size_t freed = 0, n = 0;
  while (n < gone.size() && (n == 0 || freed < budget)) {
    freed += textureBytes(gone[n]->w, gone[n]->h);
    delete gone[n++];
  }
  gone.erase(gone.begin(), gone.begin() + static_cast<std::ptrdiff_t>(n));
}

std::size_t TextureCache::retiring() const {
  std::size_t n = 0;
  if (retired_)
    for (const Texture* t : retired_->textures) n += textureBytes(t->w, t->h);
  return n;
}

std::size_t TextureCache::bytes() const {
  std::set<const Texture*> seen;
  std::size_t n = 0;
  for (const auto& [k, w] : byKey_)
    if (auto t = w.lock(); t && seen.insert(t.get()).second) n += static_cast<std::size_t>(t->w) * t->h * 4;
  return n;
}

void TextureCache::prune() {
  // Pictures made ahead stay till the next prune but one: long enough for a preloaded scene,
  // bound every few frames, to take them.
  ++prunes_;
  std::erase_if(held_, [&](const auto& h) { return prunes_ - h.second > 1; });
  std::erase_if(byKey_, [](const auto& e) { return e.second.expired(); });
}

}  // namespace render
