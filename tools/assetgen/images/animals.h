#pragma once
// The farm animals, each drawn in its own design box facing left (mirror for right), with the
// pose values that the animation frames change.
#include "images/paint.h"

namespace assetgen {

struct AnimalPose {
  double head = 0;   // head turn or nod, radians
  double tail = 0;   // tail swing, radians
  double blink = 0;  // 1: eyes shut
  double chew = 0;   // 0..1: jaw open
  double legs = 0;   // walking phase, radians
  double ears = 0;   // ear flick, radians
  double bob = 0;    // body rise, design units
};

// Design boxes (width x height).
inline constexpr double kCowW = 600, kCowH = 400;
inline constexpr double kHorseW = 680, kHorseH = 500;
inline constexpr double kPigW = 360, kPigH = 280;
inline constexpr double kLambW = 224, kLambH = 190;
inline constexpr double kChickW = 100, kChickH = 100;
inline constexpr double kPeckW = 100, kPeckH = 76;
inline constexpr double kHenW = 170, kHenH = 150;

void drawCow(cairo_t* cr, const AnimalPose& pose);
void drawHorse(cairo_t* cr, const AnimalPose& pose);
void drawPig(cairo_t* cr, const AnimalPose& pose);
void drawLamb(cairo_t* cr, const AnimalPose& pose);
// The chick faces right; `legs` walks it, `ears` lifts its wing.
void drawChick(cairo_t* cr, const AnimalPose& pose);
// The chick pecking at the ground, head down (kPeckW x kPeckH), facing right.
void drawPeckingChick(cairo_t* cr, const AnimalPose& pose);
void drawHen(cairo_t* cr, const AnimalPose& pose);

// Draws `figure` (a design box of dw x dh) fitted into the box, optionally mirrored.
template <class F>
void placed(cairo_t* cr, double dw, double dh, double x, double y, double w, double h, bool mirror,
            F&& figure) {
  cairo_save(cr);
  fitInto(cr, dw, dh, x, y, w, h);
  if (mirror) {
    cairo_translate(cr, dw, 0);
    cairo_scale(cr, -1, 1);
  }
  figure();
  cairo_restore(cr);
}

}  // namespace assetgen
