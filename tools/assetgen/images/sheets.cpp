/*
 * Fills the sprite sheets frame by frame. The sheet's name selects a painter, which turns a frame
 * number counted from 1 into a pose, mostly through sines over one loop, and draws the figure into
 * the space it is given. Grid sheets work out that space from row and column, packed sheets read
 * it from their frame table, and both go through drawAt, which confines a frame to its own region.
 * A name without a painter is reported and returns false before anything is drawn.
 */
#include "images/sheets.h"

#include "images/animals.h"
#include "images/farmers.h"
#include "images/pictures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace assetgen {
namespace {

// Draws frame n (1-based) of an animation into a w x h cell or region.
using FramePainter = std::function<void(cairo_t* cr, int n, double w, double h)>;

constexpr double kTau = 2 * M_PI;

// The figure's place in a cell, as shares of the cell: where it stands on the page follows from
// the sprite's position and scale.
struct Box {
  double x, y, w, h;
};

template <class F>
void inBox(cairo_t* cr, double w, double h, Box b, double dw, double dh, bool mirror, F&& f) {
  placed(cr, dw, dh, b.x * w, b.y * h, b.w * w, b.h * h, mirror, std::forward<F>(f));
}

constexpr Box kWhole{0.01, 0.01, 0.98, 0.98};

AnimalPose homeCow(int n) {
  // Dividing by the full 20 gives t = 0 on frame 1 and 0.95 on frame 20, so the step back to frame
  // 1 is as long as the others and the loop has no pause.
  const double t = (n - 1) / 20.0;
  // Chewing rises from 0 to 1 and falls back twice a loop: 0 on frame 1, 1 on frame 6 and 0 again
  // on frame 11.
  return {.head = 0.04 * std::sin(kTau * t), .tail = 0.35 * std::sin(kTau * t),
          .blink = (n == 12 || n == 13) ? 1.0 : 0.0, .chew = 0.5 - 0.5 * std::cos(2 * kTau * t),
          .ears = 0.15 * std::sin(2 * kTau * t)};
}

AnimalPose verseCow(int n) {
  const double t = (n - 1) / 5.0;
  return {.head = 0.05 * std::sin(kTau * t), .tail = 0.3 * std::sin(kTau * t),
          .chew = 0.5 - 0.5 * std::cos(kTau * t), .ears = 0.12 * std::sin(kTau * t)};
}

AnimalPose homeHorse(int n) {
  const double t = (n - 1) / 15.0;
  // The added 1 shifts the tail by one radian, so that it does not turn back at the same moment as
  // the head.
  return {.head = 0.08 * std::sin(kTau * t), .tail = 0.4 * std::sin(kTau * t + 1),
          .blink = n == 8 ? 1.0 : 0.0, .ears = 0.2 * std::sin(2 * kTau * t)};
}

AnimalPose verseHorse(int n) {
  const double t = (n - 1) / 11.0;
  return {.head = 0.1 * std::sin(kTau * t), .tail = 0.4 * std::sin(kTau * t + 1),
          .blink = n == 6 ? 1.0 : 0.0, .legs = kTau * t, .ears = 0.2 * std::sin(2 * kTau * t)};
}

// The lamb's sequence shows frames 1-19, so its motion repeats every 19 frames.
AnimalPose lamb(int n) {
  // The sheet's frames 20 to 24 go on with t from 1 upwards and so repeat the motion of frames 1
  // to 5.
  const double t = (n - 1) / 19.0;
  return {.head = 0.1 * std::sin(kTau * t), .tail = 0.5 * std::sin(2 * kTau * t),
          .blink = (n == 10 || n == 11) ? 1.0 : 0.0, .ears = 0.3 * std::sin(2 * kTau * t),
          .bob = 3 * std::abs(std::sin(kTau * t))};
}

FarmerPose idleFarmer(int n, int frames) {
  // The cast avoids an integer division, which would give 0 for each frame and stop the motion.
  const double t = (n - 1) / static_cast<double>(frames);
  FarmerPose p;
  p.bob = 3 * std::sin(kTau * t);
  p.armLeft = 0.06 * std::sin(kTau * t);
  p.armRight = 0.06 * std::sin(kTau * t + 1);
  p.tilt = 0.04 * std::sin(kTau * t);
  // Closes the eyes on a single frame halfway through: frame 6 of 10.
  p.blink = n == frames / 2 + 1 ? 1 : 0;
  return p;
}

FarmerPose wavingFarmer(int n) {
  const double t = (n - 1) / 12.0;
  FarmerPose p;
  p.turn = 0.6;
  p.armRight = 2.0 + 0.45 * std::sin(kTau * t);
  p.bob = 3 * std::sin(2 * kTau * t);
  p.tilt = 0.05 * std::sin(kTau * t);
  p.blink = n == 7 ? 1 : 0;
  return p;
}

FarmerPose bucketFarmer(int n) {
  const double t = (n - 1) / 12.0;
  FarmerPose p;
  p.turn = -0.4;
  p.bucket = 0.25 * std::sin(kTau * t);
  p.armRight = 0.1 * std::sin(kTau * t);
  // Half a turn apart from the right arm, so the arms swing in opposite directions.
  p.armLeft = 0.15 * std::sin(kTau * t + M_PI);
  p.bob = 4 * std::abs(std::sin(kTau * t));
  p.blink = n == 9 ? 1 : 0;
  return p;
}

// Chick frames: 1-19 walk, 20-24 stand, 25-29 stand with a wing up, 30-34 peck, 35 blink.
void chickFrame(cairo_t* cr, int n, double w, double h) {
  // Pecking has its own drawing with its own design size, so it does not go through the pose
  // below.
  if (n >= 30 && n <= 34) {
    placed(cr, kPeckW, kPeckH, 1, 1, w - 2, h - 2, false, [&] { drawPeckingChick(cr, {.head = 1}); });
    return;
  }
  AnimalPose p;
  // Two full leg cycles in 19 frames. Frames 20 to 24 match none of these tests and keep the
  // default pose.
  if (n <= 19) p.legs = 2 * kTau * (n - 1) / 19.0;
  if (n >= 25 && n <= 29) p.ears = 0.6;
  if (n == 35) p.blink = 1;
  placed(cr, kChickW, kChickH, 1, 1, w - 2, h - 2, false, [&] { drawChick(cr, p); });
}

FramePainter gridPainter(std::string_view file) {
  if (file == "cow_new.png")
    return [](cairo_t* cr, int n, double w, double h) {
      inBox(cr, w, h, {0.18, 0.22, 0.64, 0.71}, kCowW, kCowH, true, [&] { drawCow(cr, verseCow(n)); });
    };
  if (file == "horse_new.png")
    return [](cairo_t* cr, int n, double w, double h) {
      inBox(cr, w, h, {0.13, 0.16, 0.75, 0.8}, kHorseW, kHorseH, false, [&] { drawHorse(cr, verseHorse(n)); });
    };
  if (file == "Piggy_Blinking_right.png")
    return [](cairo_t* cr, int n, double w, double h) {
      inBox(cr, w, h, kWhole, kPigW, kPigH, false, [&] { drawPig(cr, {.blink = n == 1 ? 1.0 : 0.0}); });
    };
  if (file == "horse.png")
    return [](cairo_t* cr, int n, double w, double h) {
      inBox(cr, w, h, {0.27, 0.225, 0.47, 0.525}, kHorseW, kHorseH, true, [&] { drawHorse(cr, homeHorse(n)); });
    };
  if (file == "cow.png")
    return [](cairo_t* cr, int n, double w, double h) {
      inBox(cr, w, h, {0.236, 0.25, 0.527, 0.53}, kCowW, kCowH, false, [&] { drawCow(cr, homeCow(n)); });
    };
  if (file == "Farmer_BlinkIdle.png")
    return [](cairo_t* cr, int n, double w, double h) {
      drawFarmerIn(cr, 0.236 * w, 0.133 * h, 0.527 * w, 0.825 * h, Costume::Standard, idleFarmer(n, 10));
    };
  return {};
}

// Returns an empty function for a module without a case, among them the two in kPackedModules that
// have no image. Callers must test the result before using it.
FramePainter packedPainter(std::string_view module) {
  if (module == "Piggy_Blinking")
    return [](cairo_t* cr, int n, double w, double h) {
      const double blink = (n == 10 || n == 11) ? 1 : 0;
      inBox(cr, w, h, kWhole, kPigW, kPigH, true, [&] { drawPig(cr, {.blink = blink}); });
    };
  if (module == "dddd") return chickFrame;
  if (module == "SheepSheet")
    return [](cairo_t* cr, int n, double w, double h) {
      inBox(cr, w, h, kWhole, kLambW, kLambH, false, [&] { drawLamb(cr, lamb(n)); });
    };
  if (module == "FarmerQTRview")
    return [](cairo_t* cr, int n, double w, double h) {
      drawFarmerIn(cr, 1, 1, w - 2, h - 2, Costume::Standard, wavingFarmer(n));
    };
  if (module == "Farmer_wBucket")
    return [](cairo_t* cr, int n, double w, double h) {
      drawFarmerIn(cr, 1, 1, w - 2, h - 2, Costume::Standard, bucketFarmer(n));
    };
  return {};
}

// Moves the origin to the region's corner, so painters can work from (0, 0), and clips so that no
// figure spills into a neighbouring frame. The restore undoes both for the next frame.
void drawAt(cairo_t* cr, const FramePainter& paint, int n, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  paint(cr, n, w, h);
  cairo_restore(cr);
}

}  // namespace

bool drawGridSheet(const GridSheet& sheet, Canvas& canvas) {
  const FramePainter paint = gridPainter(sheet.file);
  if (!paint) {
    std::fprintf(stderr, "assetgen: no frames drawn for sprites/%s\n", std::string(sheet.file).c_str());
    return false;
  }
  // Cells fill row by row: a sheet 1000 wide with frames of 250 has 4 columns, so i = 5 is frame
  // 6, in the second column of the second row.
  const int columns = sheet.sheetWidth / sheet.frameWidth;
  for (int i = 0; i < sheet.cellsDrawn; ++i) {
    drawAt(canvas.cr(), paint, i + 1, (i % columns) * sheet.frameWidth, (i / columns) * sheet.frameHeight,
           sheet.frameWidth, sheet.frameHeight);
  }
  return true;
}

bool drawPackedSheet(const PackedModule& module, const FrameTable& table, Canvas& canvas) {
  const FramePainter paint = packedPainter(module.name);
  if (!paint) {
    std::fprintf(stderr, "assetgen: no frames drawn for sprites/%s.png\n", std::string(module.name).c_str());
    return false;
  }
  for (size_t i = 0; i < table.frames.size(); ++i) {
    const Frame& f = table.frames[i];
    bool drawn = false;
    // Frames may share a region. Only the first of them is painted, since a second pose would land
    // on top of it.
    for (size_t j = 0; j < i && !drawn; ++j) drawn = sameRegion(table.frames[j], f);
    // The number comes from the place in the table, so the table must list its frames in animation
    // order.
    if (!drawn) drawAt(canvas.cr(), paint, static_cast<int>(i) + 1, f.x, f.y, f.width, f.height);
  }
  return true;
}

}  // namespace assetgen
