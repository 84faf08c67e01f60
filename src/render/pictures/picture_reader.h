#pragma once
// Where the texture cache has its pictures read, away from the frames: on worker threads natively,
// by the browser's own decoder in a browser. A read's result arrives in a later frame; the cache
// looks at it without waiting (resultAtHand) and makes it into a texture then.
#include "render/pictures/picture_decode.h"

#include <cstddef>
#include <future>
#include <memory>
#include <string>

namespace render {

class PictureReader {
 public:
  virtual ~PictureReader() = default;
  // Starts reading `file` for a texture of w x h in `format`.
  virtual std::future<DecodedPicture> read(const std::string& file, int w, int h, Uint32 format) = 0;
  // Starts reading `file` as it is: all its pixels, in RGBA32, neither scaled nor inspected
  // (null when it cannot be read).
  virtual std::future<SurfacePtr> readWhole(const std::string& file) = 0;
  // Pictures read at once: more when they are waited for (the first frame, a page turn).
  virtual std::size_t atOnce(bool soon) const = 0;
  // Whether results come while the main thread waits for them (worker threads deliver them).
  // Where they do not, a picture wanted at once is read on the main thread instead.
  virtual bool deliversWhileWaiting() const = 0;
};

// Worker threads natively, at a lowered priority; without threads (a browser build) each read is
// deferred, run on the main thread when its result is first looked at.
std::shared_ptr<PictureReader> threadReader();

}  // namespace render
