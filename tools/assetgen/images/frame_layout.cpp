#include "images/frame_layout.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace assetgen {
namespace {

// Sheets keep a 2-pixel border and 2-pixel gaps so that filtering never bleeds between frames.
constexpr int kBorder = 2;

Frame region(int x, int y, int w, int h, int sx, int sy, const PackedModule& m) {
  return Frame{x, y, w, h, true, sx, sy, m.sourceWidth, m.sourceHeight};
}

// Frames laid out in rows of `columns` cells, each cell one region; cell i takes frame i + 1.
std::vector<Frame> gridOfRegions(const PackedModule& m, int columns, int w, int h, int sx, int sy,
                                 int gapX, int gapY) {
  std::vector<Frame> frames;
  for (int i = 0; i < m.frames; ++i) {
    int c = i % columns, r = i / columns;
    frames.push_back(region(kBorder + c * (w + gapX), kBorder + r * (h + gapY), w, h, sx, sy, m));
  }
  return frames;
}

// Two regions: the open-eyed pig and, for frames 10 and 11, the blinking pig.
std::vector<Frame> pigFrames(const PackedModule& m) {
  std::vector<Frame> frames;
  for (int n = 1; n <= m.frames; ++n) {
    int x = (n == 10 || n == 11) ? 362 : 2;
    frames.push_back(region(x, 2, 358, 280, 355, 242, m));
  }
  return frames;
}

// Walking chick: frames 1-19 each their own region, 20-24 one standing pose, 25-29 another,
// 30-34 one smaller pecking pose, 35 its own. 23 regions in rows of five.
std::vector<Frame> chickFrames(const PackedModule& m) {
  auto cell = [](int i) { return std::pair{kBorder + (i % 5) * 95, kBorder + (i / 5) * 96}; };
  std::vector<Frame> frames;
  for (int n = 1; n <= m.frames; ++n) {
    int slot = n <= 19 ? n - 1 : n <= 24 ? 19 : n <= 29 ? 20 : n <= 34 ? 21 : 22;
    auto [x, y] = cell(slot);
    if (n >= 30 && n <= 34)
      frames.push_back(region(x, y, 91, 71, 293, 225, m));
    else
      frames.push_back(region(x, y, 93, 95, 276, 201, m));
  }
  return frames;
}

// Idle farmer: frame 1 untrimmed at the left, frames 2-11 in two rows of five beside it.
std::vector<Frame> idleFarmerFrames(const PackedModule& m) {
  std::vector<Frame> frames;
  Frame first{kBorder, kBorder, m.sourceWidth, m.sourceHeight, false, 0, 0, 0, 0};
  frames.push_back(first);
  const int left = kBorder + m.sourceWidth + 2;
  for (int i = 0; i < m.frames - 1; ++i)
    frames.push_back(region(left + (i % 5) * 287, kBorder + (i / 5) * 502, 285, 500, 159, 85, m));
  return frames;
}

// Clouds: an empty first frame, a cloud that grows over frames 2-31, drifts over 32-34 (one
// region at three offsets) and shrinks over 35-39. Regions are shelf-packed, tallest first.
std::vector<Frame> cloudFrames(const PackedModule& m) {
  std::vector<Frame> frames(m.frames);
  auto centred = [&](int w, int h, int dx) {
    return Frame{0, 0, w, h, true, (m.sourceWidth - w) / 2 + dx, (m.sourceHeight - h) / 2,
                 m.sourceWidth, m.sourceHeight};
  };
  frames[0] = Frame{0, 0, 1, 1, true, 275, 200, m.sourceWidth, m.sourceHeight};
  for (int n = 2; n <= 31; ++n) {
    int w = 60 + (n - 2) * 15;
    frames[n - 1] = centred(w, w * 42 / 100, 0);
  }
  for (int n = 32; n <= 34; ++n) frames[n - 1] = centred(500, 210, (n - 33) * 10);
  for (int n = 35; n <= 39; ++n) {
    int w = 500 - (n - 34) * 80;
    frames[n - 1] = centred(w, w * 42 / 100, 0);
  }
  // Distinct regions: frame 32 stands for 33 and 34.
  std::vector<int> owners;
  for (int n = 1; n <= m.frames; ++n)
    if (n != 33 && n != 34) owners.push_back(n);
  std::stable_sort(owners.begin(), owners.end(), [&](int a, int b) {
    return frames[a - 1].height > frames[b - 1].height;
  });
  int x = kBorder, y = kBorder, rowHeight = 0;
  for (int n : owners) {
    Frame& f = frames[n - 1];
    if (x + f.width + kBorder > m.sheetWidth) {
      x = kBorder;
      y += rowHeight + 2;
      rowHeight = 0;
    }
    if (y + f.height + kBorder > m.sheetHeight) throw std::runtime_error("cloud frames do not fit");
    f.x = x;
    f.y = y;
    x += f.width + 2;
    rowHeight = std::max(rowHeight, f.height);
  }
  for (int n = 33; n <= 34; ++n) {
    frames[n - 1].x = frames[31].x;
    frames[n - 1].y = frames[31].y;
  }
  return frames;
}

std::string frameName(const PackedModule& m, int n) {
  char digits[16];
  if (m.name == "Farmer_IdleSheet") {
    if (n == 1) return std::string(m.stem);
    std::snprintf(digits, sizeof digits, "%04d", n - 1);
  } else {
    std::snprintf(digits, sizeof digits, "%04d", n);
  }
  return std::string(m.stem) + digits;
}

}  // namespace

FrameTable frameTable(const PackedModule& m) {
  FrameTable t;
  t.sheetWidth = m.sheetWidth;
  t.sheetHeight = m.sheetHeight;
  if (m.name == "Piggy_Blinking") t.frames = pigFrames(m);
  else if (m.name == "dddd") t.frames = chickFrames(m);
  else if (m.name == "SheepSheet") t.frames = gridOfRegions(m, 5, 179, 171, 186, 115, 2, 2);
  else if (m.name == "FarmerQTRview") t.frames = gridOfRegions(m, 3, 438, 496, 87, 0, 2, 2);
  else if (m.name == "Farmer_wBucket") t.frames = gridOfRegions(m, 3, 376, 501, 72, 27, 2, 2);
  else if (m.name == "Farmer_IdleSheet") t.frames = idleFarmerFrames(m);
  else if (m.name == "CloudsFloat") t.frames = cloudFrames(m);
  else throw std::runtime_error("no layout for sprite module " + std::string(m.name));
  for (int n = 1; n <= m.frames; ++n) t.names.push_back(frameName(m, n));
  return t;
}

std::string frameTableJson(const FrameTable& t) {
  std::string out = "{\"frames\":[\n";
  char buf[256];
  for (size_t i = 0; i < t.frames.size(); ++i) {
    const Frame& f = t.frames[i];
    if (f.trimmed)
      std::snprintf(buf, sizeof buf,
                    "{\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d,\"sourceX\":%d,\"sourceY\":%d,"
                    "\"sourceWidth\":%d,\"sourceHeight\":%d}",
                    f.x, f.y, f.width, f.height, f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight);
    else
      std::snprintf(buf, sizeof buf, "{\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d}", f.x, f.y,
                    f.width, f.height);
    out += buf;
    out += i + 1 < t.frames.size() ? ",\n" : "\n";
  }
  std::snprintf(buf, sizeof buf, "],\n\"sheetContentWidth\":%d,\"sheetContentHeight\":%d,\n\"frameIndex\":{",
                t.sheetWidth, t.sheetHeight);
  out += buf;
  for (size_t i = 0; i < t.names.size(); ++i) {
    out += (i ? ",\"" : "\"") + t.names[i] + "\":" + std::to_string(i + 1);
  }
  out += "}}\n";
  return out;
}

}  // namespace assetgen
