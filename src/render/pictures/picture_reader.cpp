#include "render/pictures/picture_reader.h"

#include "render/pictures/worker_launch.h"

#include <algorithm>
#include <thread>

namespace render {
namespace {

class ThreadReader : public PictureReader {
 public:
  std::future<DecodedPicture> read(const std::string& file, int w, int h, Uint32 format) override {
    // Read ahead of a page or while a turn waits: the frames meanwhile come first.
    return std::async(kWorkerLaunch, [file, w, h, format] {
      lowerWorkerPriority();
      return decodePicture(file, w, h, format);
    });
  }
  std::future<SurfacePtr> readWhole(const std::string& file) override {
    return std::async(kWorkerLaunch, [file] {
      lowerWorkerPriority();
      return wholePicture(file);
    });
  }
  // Each holds a whole decoded file while it is scaled: pictures wanted soon get more; reading
  // ahead fewer, since it has time and would only raise the peak memory.
  std::size_t atOnce(bool soon) const override { return std::clamp<std::size_t>(cores_, 1, soon ? 8 : 4); }
  bool deliversWhileWaiting() const override { return true; }

 private:
  // Counted once: each count reads a system file, and a waiting page turn asks every frame.
  std::size_t cores_ = std::thread::hardware_concurrency();
};

}  // namespace

std::shared_ptr<PictureReader> threadReader() {
  static const auto reader = std::make_shared<ThreadReader>();
  return reader;
}

}  // namespace render
