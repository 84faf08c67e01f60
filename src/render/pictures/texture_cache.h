#pragma once
// Picture files as renderer textures, shared by file and size. A texture lives while some holder
// keeps its handle; the cache itself holds only weak references.
#include "render/pictures/ink_map.h"
#include "render/pictures/picture_reader.h"
#include "render/pictures/picture_request.h"

#include <SDL.h>

#include <cstdint>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace render {

// The layout pictures are read in for OpenGL: bytes in R, G, B, A order, which its drivers store
// as they come (a third faster to upload on software OpenGL than B, G, R, A).
inline constexpr Uint32 kOpenGlPictureFormat = SDL_PIXELFORMAT_ABGR8888;

struct Texture {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;        // texture pixels
  int fileW = 0, fileH = 0;  // pixel size of the picture file
  bool opaque = false;       // no transparent pixel: drawn without blending at full alpha
  InkMap ink;                // where a picture with transparent pixels has any ink
  ~Texture();
};
using TextureRef = std::shared_ptr<const Texture>;

class TextureCache {
 public:
  // Without a renderer the cache only reads (`startLoading`, `readAll`), in `readFormat`, until it
  // is attached to one: the first page's pictures are read while the window's renderer starts.
  // Pictures read ahead are read by `reader` (null: worker threads).
  explicit TextureCache(SDL_Renderer* r = nullptr, Uint32 readFormat = SDL_PIXELFORMAT_ARGB8888,
                        std::shared_ptr<PictureReader> reader = nullptr);
  ~TextureCache();
  TextureCache(TextureCache&&) = default;
  void attach(SDL_Renderer* r);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture at no more than w x h pixels (area-filtered; never enlarged), or nullptr when the
  // file cannot be read. Made at the exact size asked for, so the renderer copies it unscaled.
  TextureRef get(const std::string& file, int w, int h);
  // The picture if it is loaded already; never reads a file.
  TextureRef peek(const std::string& file, int w, int h) const;

  // Pictures made ahead of their first `get` (`startLoading`, then `collect`) are kept for a while
  // (`prune`) so that it finds them; `prefetch` is for a draw that binds them at once.
  using Request = PictureRequest;
  // Reads the missing pictures of these requests, several files at once, and returns when done.
  // The cache keeps no texture alive: the caller holds the ones returned until it has bound them.
  [[nodiscard]] std::vector<TextureRef> prefetch(const std::vector<Request>& requests);
  // Starts reading the missing pictures (on worker threads) and returns at once (with `soon`, a
  // frame or a page turn waits for them: more workers read); `collect` (each frame) turns
  // finished ones into textures, uploading up to `budget` bytes of pixels (at least a row), and
  // returns the bytes it uploaded.
  void startLoading(const std::vector<Request>& requests, bool soon = false);
  // Starts reading all of these pictures at once, a few workers taking the largest first: for a
  // cache not yet attached, whose first frame wants every one of them.
  void readAll(const std::vector<Request>& requests);
  std::size_t collect(std::size_t budget);
  // Whether the next `collect` has pictures to upload: read ones not made into textures yet.
  bool uploadsWaiting() const;

  std::size_t live() const;  // textures alive now
  std::size_t bytes() const;  // their pixels (4 bytes each)
  std::size_t retiring() const;  // pixels of textures let go, not freed yet
  // Textures no longer held are freed here, not where they are let go: freeing costs a software
  // GL about 0.2 ms a megabyte, and a page turn lets go of a whole page's pictures at once.
  // `retire` frees them oldest first until `budget` bytes are freed (at least one texture).
  void retire(std::size_t budget);
  void retireAll() { retire(std::numeric_limits<std::size_t>::max()); }
  const std::shared_ptr<PictureReader>& reader() const { return reader_; }
  std::uint64_t reads() const { return reads_; }  // picture files read and scaled so far
  void prune();              // forgets entries whose texture is gone, and old pictures made ahead

 private:
  using Key = std::pair<std::string, std::pair<int, int>>;
  using Decoded = DecodedPicture;
  Key keyFor(const std::string& file, int w, int h) const;
  TextureRef find(const Key& key) const;
  // A picture read, on its way to a texture a band of rows at a time.
  struct Uploading {
    Key key;
    Decoded decoded;
    SDL_Texture* tex = nullptr;
    int rows = 0;  // rows uploaded
  };
  TextureRef upload(const Key& key, Decoded d);  // all at once
  std::size_t uploadRows(Uploading& u, std::size_t budget);  // returns the bytes uploaded
  TextureRef adopt(Uploading& u);  // the finished texture, cached
  bool underway(const Key& key) const;  // being read or uploaded
  bool mayStart(const Key& key, std::size_t workers) const;  // whether reading it may start now

  std::vector<Key> missing(const std::vector<Request>& requests) const;
  void launch(const Key& key);
  TextureRef finish(const Key& key);  // waits for the worker reading `key`, uploads all of it
  TextureRef readNow(const Key& key);  // reads and uploads it here

  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<PictureReader> reader_;
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;  // of the textures made
  std::map<Key, std::weak_ptr<const Texture>> byKey_;
  std::map<Key, std::future<Decoded>> loading_;
  std::vector<std::future<void>> readers_;  // workers of `readAll`, done once their pictures are
  std::vector<Uploading> uploading_;  // read, in the order they finished
  std::vector<std::pair<TextureRef, unsigned>> held_;  // made ahead, with the prune count then
  unsigned prunes_ = 0;
  struct Retired {
    std::vector<const Texture*> textures;  // let go, oldest first
    bool atOnce = false;  // the cache is gone: textures let go later are freed where they are
  };
  std::shared_ptr<Retired> retired_ = std::make_shared<Retired>();
  std::uint64_t reads_ = 0;
  std::map<std::string, std::pair<int, int>> fileSizes_;
};

}  // namespace render
