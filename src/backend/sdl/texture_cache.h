#pragma once
// Picture files as renderer textures, shared by file and size. A texture lives while some holder
// keeps its handle; the cache itself holds only weak references.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdlb {

struct Texture {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;        // texture pixels
  int fileW = 0, fileH = 0;  // pixel size of the picture file
  bool opaque = false;       // no transparent pixel: drawn without blending at full alpha
  ~Texture();
};
using TextureRef = std::shared_ptr<const Texture>;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* r) : renderer_(r) {}
  // The picture at no more than w x h pixels (area-filtered; never enlarged), or nullptr when the
  // file cannot be read. Made at the exact size asked for, so the renderer copies it unscaled.
  TextureRef get(const std::string& file, int w, int h);
  // Reads the pictures of these requests that are not loaded yet, several files at once, and
  // keeps them until the next prefetch or prune so that `get` finds them.
  struct Request {
    std::string file;
    int w = 0, h = 0;
  };
  void prefetch(const std::vector<Request>& requests);

  std::size_t live() const;  // textures alive now
  void prune();              // forgets entries whose texture is gone

 private:
  using Key = std::pair<std::string, std::pair<int, int>>;
  struct Decoded {
    SDL_Surface* pixels = nullptr;
    int fileW = 0, fileH = 0;
    bool opaque = false;
  };
  static Decoded decode(const std::string& file, int w, int h);
  Key keyFor(const std::string& file, int w, int h) const;
  TextureRef find(const Key& key) const;
  TextureRef upload(const Key& key, Decoded d);

  SDL_Renderer* renderer_;
  std::map<Key, std::weak_ptr<const Texture>> byKey_;
  std::vector<TextureRef> held_;
  std::map<std::string, std::pair<int, int>> fileSizes_;
};

}  // namespace sdlb
