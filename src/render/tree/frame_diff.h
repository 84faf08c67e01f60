#pragma once
// Which part of an untrimmed sprite frame differs from another frame of its sheet, so that a
// frame change redraws only that part (a blink, a wagging tail) rather than the whole frame. Each
// sheet is read once, on a worker thread, one sheet at a time; until it has been read, or where it
// cannot be, nothing is known and the caller counts the whole frame as changed.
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

  std::unordered_map<std::string, std::future<std::shared_ptr<Signatures>>> reading_;
  std::unordered_map<std::string, std::shared_ptr<Signatures>> read_;
};

}  // namespace render
