/*
 * Works out sizes, boxes and the current frame of leaf objects. Text stores its measured size
 * whenever its string is set. A sprite keeps no running frame counter: sequenceIndex derives the
 * entry from the clock and the start time, frame turns it into a sheet number, and currentFrame
 * and the sizes build on that.
 */
#include "platform/display/shapes.h"

#include "platform/core/clock.h"

#include <algorithm>
#include <cmath>

namespace plat {

Bounds Line::boundsInParent() const {
  const double half = strokeWidth / 2;
  const double x2 = x + dx * xScale, y2 = y + dy * yScale;
  return {std::min(x, x2) - half, std::min(y, y2) - half, std::max(x, x2) + half, std::max(y, y2) + half};
}

Text::Text(FontMetrics& metrics, std::string text, double size)
    : DisplayObject(Kind::Text), metrics_(metrics), text_(std::move(text)), size_(size) {
  metrics_.measure(text_, size_, w_, h_);
}

void Text::setText(std::string t) {
  text_ = std::move(t);
  metrics_.measure(text_, size_, w_, h_);
}

Sprite::Sprite(const Clock& clock, SheetRef s, Sequence seq)
    : DisplayObject(Kind::Sprite), sheet(std::move(s)), sequence(std::move(seq)), clock_(clock) {
  startedAt_ = clock_.now();
}

void Sprite::play() {
  if (playing_) return;
  playing_ = true;
  // The start is moved back by the time already played: paused at 300 ms and resumed at 5000, it
  // becomes 4700.
  startedAt_ = clock_.now() - pausedElapsed_;
}

void Sprite::pause() {
  if (!playing_) return;
  pausedElapsed_ = clock_.now() - startedAt_;
  playing_ = false;
}

std::size_t Sprite::sequenceIndex() const {
  const std::size_t n = sequence.frames.size();
  if (n == 0 || sequence.timeMs <= 0) return 0;
  const double elapsed = playing_ ? clock_.now() - startedAt_ : pausedElapsed_;
  // Four entries over 1000 ms get 250 each, so 600 ms elapsed is step 2.
  const double share = sequence.timeMs / static_cast<double>(n);
  // A small epsilon keeps exact frame boundaries on the later frame despite rounding.
  auto step = static_cast<long long>(std::floor(std::max(elapsed, 0.0) / share + 1e-9));
  if (sequence.loopCount > 0) {
    // Stops on the last entry of the last loop: 4 entries and 2 loops cap step at 7, and 7 % 4 is
    // 3.
    const long long last = static_cast<long long>(n) * sequence.loopCount - 1;
    step = std::min(step, last);
  }
  return static_cast<std::size_t>(step % static_cast<long long>(n));
}

int Sprite::frame() const {
  if (sequence.frames.empty()) return 0;
  return sequence.frames[sequenceIndex()];
}

const Frame* Sprite::currentFrame() const {
  const int f = frame();
  // Frame numbers start at 1, so 0, the answer for an empty sequence, has no record.
  if (!sheet || f < 1 || f > static_cast<int>(sheet->frames.size())) return nullptr;
  return &sheet->frames[static_cast<std::size_t>(f - 1)];
}

double Sprite::width() const {
  if (const Frame* f = currentFrame()) return f->fullWidth();
  if (sheet && !sheet->frames.empty()) return sheet->frames.front().fullWidth();
  return 64;
}

double Sprite::height() const {
  if (const Frame* f = currentFrame()) return f->fullHeight();
  if (sheet && !sheet->frames.empty()) return sheet->frames.front().fullHeight();
  return 64;
}

std::vector<Frame> gridFrames(int fw, int fh, int count, int sheetW, int sheetH) {
  std::vector<Frame> out;
  if (fw <= 0 || fh <= 0 || count <= 0) return out;
  // At least one column, so the divisions by cols below hold even when a frame is wider than the
  // sheet.
  const int cols = std::max(1, sheetW / fw);
  for (int i = 0; i < count; ++i) {
    Frame f;
    f.x = (i % cols) * fw;
    f.y = (i / cols) * fh;
    f.width = fw;
    f.height = fh;
    if (f.x + fw > sheetW || f.y + fh > sheetH) break;  // a frame outside the sheet is not made
    out.push_back(f);
  }
  return out;
}

Sequence Sequence::range(int first, int last, double timeMs, int loops) {
  Sequence s;
  for (int i = first; i <= last; ++i) s.frames.push_back(i);
  s.timeMs = timeMs;
  s.loopCount = loops;
  return s;
}

}  // namespace plat
