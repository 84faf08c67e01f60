#include "render/pictures/texture_cache.h"

#include "render/pictures/worker_launch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <set>

namespace render {

Texture::~Texture() {
  if (tex) SDL_DestroyTexture(tex);
}

namespace {

std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

// The largest pictures take longest to read: they start first.
template <typename Keys>
Keys largestFirst(Keys keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return textureBytes(a.second.first, a.second.second) > textureBytes(b.second.first, b.second.second);
  });
  return keys;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* r, Uint32 readFormat, std::shared_ptr<PictureReader> reader)
    : reader_(reader ? std::move(reader) : threadReader()), format_(readFormat) {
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
  Uploading u{key, std::move(d)};
  uploadRows(u, std::numeric_limits<std::size_t>::max());
  return adopt(u);
}

std::size_t TextureCache::uploadRows(Uploading& u, std::size_t budget) {
  SDL_Surface* px = u.decoded.pixels.get();
  if (!px || u.rows >= px->h) return 0;
  std::size_t spent = 0;
  if (!u.tex) {
    if (px->format->format != format_) {  // read before the renderer was known, in another layout
      if (SDL_Surface* c = SDL_ConvertSurfaceFormat(px, format_, 0)) {
        u.decoded.pixels.reset(c);
        px = c;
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
  d.pixels.reset();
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
  // Reads still underway end with their futures (a worker's is waited for); their pixels go
  // with their results.
  for (auto& u : uploading_)
    if (u.tex) SDL_DestroyTexture(u.tex);
}

TextureRef TextureCache::get(const std::string& file, int w, int h) {
  const Key key = keyFor(file, w, h);
  if (auto t = find(key)) return t;
  if (underway(key)) return finish(key);
  return readNow(key);
}

TextureRef TextureCache::readNow(const Key& key) {
  ++reads_;
  return upload(key, decodePicture(key.first, key.second.first, key.second.second, format_));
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
  loading_[key] = reader_->read(key.first, key.second.first, key.second.second, format_);
}

TextureRef TextureCache::finish(const Key& key) {
  auto up = std::find_if(uploading_.begin(), uploading_.end(), [&](const Uploading& u) { return u.key == key; });
  if (up != uploading_.end()) {
    Uploading u = std::move(*up);
    uploading_.erase(up);
    uploadRows(u, std::numeric_limits<std::size_t>::max());
    return adopt(u);
  }
  auto it = loading_.find(key);
  if (it == loading_.end()) return find(key);
  if (!resultAtHand(it->second) && !reader_->deliversWhileWaiting()) {
    // Nothing would deliver it while this waits: read here, and the result is dropped when it comes.
    loading_.erase(it);
    return readNow(key);
  }
  Decoded d = it->second.get();
  loading_.erase(it);
  return upload(key, std::move(d));
}

std::vector<TextureRef> TextureCache::prefetch(const std::vector<Request>& requests) {
  std::vector<TextureRef> made;
  const auto todo = largestFirst(missing(requests));
  if (todo.size() == 1 && !underway(todo[0])) return made;  // one picture gains nothing from a thread
  if (!reader_->deliversWhileWaiting()) {  // read here, one after another
    for (const Key& k : todo)
      if (auto t = underway(k) ? finish(k) : readNow(k)) made.push_back(std::move(t));
    return made;
  }
  // A worker starts on the next as soon as one is done, and what is read is uploaded while the
  // rest is read: the wait is about the largest picture's, not the sum of each batch's largest.
  const std::size_t workers = reader_->atOnce(true);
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
  const std::size_t workers = reader_->atOnce(soon);
  for (const Key& k : largestFirst(missing(requests)))
    if (mayStart(k, workers)) launch(k);  // the rest start at a later call
}

void TextureCache::readAll(const std::vector<Request>& requests) {
  // Without worker threads of its own, the reader reads them as it would any.
  if (kWorkerLaunch == std::launch::deferred || reader_ != threadReader()) return startLoading(requests, true);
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
  for (std::size_t n = std::min(q->keys.size(), reader_->atOnce(true)); n > 0; --n)
    readers_.push_back(std::async(std::launch::async, [q] {
      for (std::size_t i; (i = q->next++) < q->keys.size();) {
        const Key& k = q->keys[i];
        q->read[i].set_value(decodePicture(k.first, k.second.first, k.second.second, q->format));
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
    Uploading done = std::move(u);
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
