/*
 * Hashes each frame of a sheet block by block, then compares two frames by their hashes to get the
 * box around the blocks that differ. A sheet goes through reading_, where a worker runs read, or
 * through stepping_, which step advances on the caller's thread, and its result ends in read_.
 * Failed results stay there too, so an unreadable sheet is not tried again. The worker has its own
 * copies of the path and frames and hands its result over through a future, so the maps need no
 * lock.
 */
#include "render/tree/frame_diff.h"

#include "render/pictures/worker_launch.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace render {
namespace {

// Products such as x * k carry rounding errors: 12.0000001 counts as whole, 12.5 does not.
bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

}  // namespace

std::shared_ptr<FrameDiffs::Signatures> FrameDiffs::read(std::string file, std::vector<plat::Frame> frames,
                                                         int contentW) {
  auto sig = std::make_shared<Signatures>();
  const SurfacePtr px = wholePicture(file);
  if (!px) return sig;
  // A file 2048 pixels wide with a contentW of 1024 gives 2, so a frame at x = 10 starts at file
  // pixel 20. Without a content width, sheet units are file pixels.
  sig->scale = contentW > 0 ? static_cast<double>(px->w) / contentW : 1;
  for (const auto& f : frames) sig->frames.push_back(signatures(px.get(), f, sig->scale));
  sig->ok = true;
  return sig;
}

FrameDiffs::Signatures::Frame FrameDiffs::signatures(SDL_Surface* px, const plat::Frame& f, double k) {
  Signatures::Frame out;
  // Only untrimmed frames on whole file pixels are compared.
  const bool usable = !f.trimmed && whole(f.x * k) && whole(f.y * k) && whole(f.width * k) && whole(f.height * k);
  const int x0 = static_cast<int>(std::lround(f.x * k)), y0 = static_cast<int>(std::lround(f.y * k));
  const int w = static_cast<int>(std::lround(f.width * k)), h = static_cast<int>(std::lround(f.height * k));
  // Empty blocks mark a frame that cannot be compared. It still takes its place in the list, so
  // that indices match those of the sheet's frames.
  if (!usable || x0 < 0 || y0 < 0 || x0 + w > px->w || y0 + h > px->h || w <= 0 || h <= 0) return out;
  // The frame and a ring around it (edge pixels repeated beyond the sheet, as sampling does).
  out.w = w;
  out.h = h;
  const int rw = w + 2 * kRing, rh = h + 2 * kRing;
  // Rounded up, so the last block may be partly filled: a frame 20 wide has a ringed width of 28
  // and gets 4 columns.
  out.cols = (rw + kBlock - 1) / kBlock;
  out.rows = (rh + kBlock - 1) / kBlock;
  out.blocks.assign(static_cast<std::size_t>(out.cols) * out.rows, 1469598103934665603ull);
  for (int y = 0; y < rh; ++y) {
    // The clamp repeats the edge: with y0 = 0, y from 0 to 4 all read row 0.
    const int sy = std::clamp(y0 - kRing + y, 0, px->h - 1);
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(px->pixels) +
                                                             static_cast<std::ptrdiff_t>(sy) * px->pitch);
    std::uint64_t* line = &out.blocks[static_cast<std::size_t>(y / kBlock) * out.cols];
    for (int x = 0; x < rw; ++x) {
      std::uint64_t& b = line[x / kBlock];
      b = (b ^ row[std::clamp(x0 - kRing + x, 0, px->w - 1)]) * 1099511628211ull;
    }
  }
  return out;
}

std::shared_ptr<FrameDiffs::Signatures> FrameDiffs::step(Stepped& s) {
  if (!s.pixels) {
    // A future gives its result only once, so pixels is kept across calls and tells that it was
    // taken.
    if (!resultAtHand(s.reading)) return nullptr;
    s.pixels = s.reading.get();
    if (!s.pixels) return s.sig;  // not ok: nothing is known
    s.sig->scale = s.contentW > 0 ? static_cast<double>(s.pixels->w) / s.contentW : 1;
  }
  // About a tenth of a 2048 x 1536 screen's pixels a call, at least one frame.
  constexpr double kPixelsPerCall = 2048.0 * 1536 / 10;
  double hashed = 0;
  // The next frame's index is the number already hashed, so each call resumes where the last one
  // stopped. Frames of 400 x 400 file pixels go two to a call: 160000 is below the budget, 320000
  // is not.
  while (s.sig->frames.size() < s.frames.size() && (hashed == 0 || hashed < kPixelsPerCall)) {
    const plat::Frame& f = s.frames[s.sig->frames.size()];
    hashed += std::max(1.0, f.width * f.height * s.sig->scale * s.sig->scale);
    s.sig->frames.push_back(signatures(s.pixels.get(), f, s.sig->scale));
  }
  if (s.sig->frames.size() < s.frames.size()) return nullptr;
  // The decoded file goes as soon as the hashes are made; comparing needs only those.
  s.pixels.reset();
  s.sig->ok = true;
  return s.sig;
}

void FrameDiffs::finishReading() {
  for (auto& [key, f] : reading_) read_.emplace(key, f.get());
  reading_.clear();
}

bool FrameDiffs::differ(const plat::ImageSheet& sheet, std::size_t a, std::size_t b, double margin, plat::Bounds& out) {
  // The frame count and content width are part of the key because they change the signatures made
  // from the same file.
  const std::string key = sheet.filePath + "#" + std::to_string(sheet.frames.size()) + "#" +
                          std::to_string(sheet.sheetContentWidth);
  auto done = read_.find(key);
  if (done == read_.end()) {
    if (!reader_->deliversWhileWaiting()) {
      auto [st, fresh] = stepping_.try_emplace(key);
      if (fresh) {
        // The entry just added counts as well, so more than one means another sheet is under way.
        // This one is taken out again and gets its turn on a later call.
        if (stepping_.size() > 1) {  // one sheet at a time, as below
          stepping_.erase(st);
          return false;
        }
        st->second.reading = reader_->readWhole(sheet.filePath);
        st->second.frames = sheet.frames;
        st->second.contentW = sheet.sheetContentWidth;
      }
      auto sig = step(st->second);
      if (!sig) return false;
      done = read_.emplace(key, std::move(sig)).first;
      stepping_.erase(st);
    }
  }
  if (done == read_.end()) {
    auto it = reading_.find(key);
    if (it == reading_.end()) {
      // One sheet at a time: each holds its whole decoded file while it is read, and a page
      // shows several large ones at once.
      if (reading_.empty())
        reading_.emplace(key, std::async(kWorkerLaunch, read, sheet.filePath, sheet.frames, sheet.sheetContentWidth));
      return false;
    }
    if (!resultAtHand(it->second)) return false;
    done = read_.emplace(key, it->second.get()).first;
    reading_.erase(it);
  }
  Signatures& s = *done->second;
  if (!s.ok || a >= s.frames.size() || b >= s.frames.size()) return false;
  const auto& fa = s.frames[a];
  const auto& fb = s.frames[b];
  // An unusable fb has w and h of 0 and so fails the size test against fa, whose sides are
  // positive here.
  if (fa.blocks.empty() || fa.w != fb.w || fa.h != fb.h) return false;
  // Ordered, so that (3, 5) and (5, 3) share one entry; each pair is compared once.
  auto [it, fresh] = s.pairs.try_emplace({std::min(a, b), std::max(a, b)});
  if (fresh) {
    // The box starts inside out, so c1 stays -1 when no block differs.
    int c0 = fa.cols, r0 = fa.rows, c1 = -1, r1 = -1;
    for (int r = 0; r < fa.rows; ++r)
      for (int c = 0; c < fa.cols; ++c) {
        const std::size_t i = static_cast<std::size_t>(r) * fa.cols + c;
        if (fa.blocks[i] == fb.blocks[i]) continue;
        c0 = std::min(c0, c);
        r0 = std::min(r0, r);
        c1 = std::max(c1, c);
        r1 = std::max(r1, r);
      }
    it->second.first = c1 >= 0;
    if (c1 >= 0)
      it->second.second = {static_cast<double>(c0 * kBlock), static_cast<double>(r0 * kBlock),
                           static_cast<double>((c1 + 1) * kBlock), static_cast<double>((r1 + 1) * kBlock)};
  }
  if (!it->second.first) {
    out = {};
    return true;
  }
  const plat::Bounds& px = it->second.second;  // in the ringed frame's file pixels
  const double k = s.scale;
  // Taking off kRing turns ringed coordinates into the frame's own. With k = 2 and margin 1, a
  // stored 8..24 becomes 1.5..10.5. The box may reach past the frame, as differences in the ring
  // count too. The margin is left out of the stored pair, so it may vary by call.
  out = {(px.left - kRing - margin) / k, (px.top - kRing - margin) / k, (px.right - kRing + margin) / k,
         (px.bottom - kRing + margin) / k};
  return true;
}

}  // namespace render
