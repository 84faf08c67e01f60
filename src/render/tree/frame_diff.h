#pragma once
// Which part of an untrimmed sprite frame differs from another frame of its sheet, so that a
// frame change redraws only that part (a blink, a wagging tail) rather than the whole frame. Each
// sheet is read once, on a worker thread, one sheet at a time; until it has been read, or where it
// cannot be, nothing is known and the caller counts the whole frame as changed. Where the picture
// reader cannot be waited on (a browser's), it reads the sheet and its frames are compared here a
// few at a time, within a budget of pixels a call.
#include "render/pictures/picture_reader.h"
#include "platform/display/object.h"
#include "platform/display/sprite_sheet.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace render {

class FrameDiffs {
 public:
  // Blocks of this many file pixels are compared; a difference marks its whole block.
  static constexpr int kBlock = 8;
  // File pixels around each frame compared too: filtering at a frame's edge reads its neighbours.
  static constexpr int kRing = 4;

  // The box of the untrimmed frame (in its own units, 0..fullWidth) holding every pixel in which
  // frames `a` and `b` of the sheet differ, widened by `margin` file pixels; false when not known
  // (yet). Empty when they are the same.
  bool differ(const plat::ImageSheet& sheet, std::size_t a, std::size_t b, double margin, plat::Bounds& out);
  // Waits until the sheets being read are read (benchmarks and tests want steady figures).
  void finishReading();
  void setReader(std::shared_ptr<PictureReader> reader) { reader_ = std::move(reader); }

 private:
  struct Signatures {
    bool ok = false;
    double scale = 1;  // file pixels per sheet unit
    struct Frame {
      int w = 0, h = 0, cols = 0, rows = 0;
      std::vector<std::uint64_t> blocks;  // a hash of each block's pixels, row by row
    };
    std::vector<Frame> frames;
    std::map<std::pair<std::size_t, std::size_t>, std::pair<bool, plat::Bounds>> pairs;  // found so far
  };
  static std::shared_ptr<Signatures> read(std::string file, std::vector<plat::Frame> frames, int contentW);
  static Signatures::Frame signatures(SDL_Surface* px, const plat::Frame& f, double scale);
  // A sheet whose pixels come from the reader, its frames compared a few a call.
  struct Stepped {
    std::future<SurfacePtr> reading;
    SurfacePtr pixels;
    std::vector<plat::Frame> frames;
    int contentW = 0;
    std::shared_ptr<Signatures> sig = std::make_shared<Signatures>();
  };
  // The sheet's signatures once all are made; null till then.
  std::shared_ptr<Signatures> step(Stepped& s);

  std::shared_ptr<PictureReader> reader_ = threadReader();
  std::unordered_map<std::string, Stepped> stepping_;

  std::unordered_map<std::string, std::future<std::shared_ptr<Signatures>>> reading_;
  std::unordered_map<std::string, std::shared_ptr<Signatures>> read_;
};

}  // namespace render
