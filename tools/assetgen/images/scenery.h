#pragma once
// The farm around the animals: sky, sun and rays, rolling hills with a barn and a fence, cloud
// strips and the milk can. Drawn in the pixel space of the picture they are part of.
#include "images/paint.h"

#include <cstdint>

namespace assetgen {

void drawSky(cairo_t* cr, double w, double h);

// A smiling sun of radius r at (cx, cy) with soft rays reaching over the w x h picture.
void drawSun(cairo_t* cr, double w, double h, double cx, double cy, double r, int rays,
             bool bright);

struct Landscape {
  double horizon;     // top of the far hills
  double fenceY;      // foot of the fence posts
  double barnX = -1;  // centre of the barn; < 0: no barn
  double barnSize = 1;
  double mudX = -1, mudY = 0, mudW = 0;  // mud puddle, when mudX >= 0
  bool hay = false;   // hay bales beside the barn
  double treeX[3] = {-1, -1, -1};
  uint32_t seed = 1;
};

// Hills, trees, barn, fence and the flowered meadow from the horizon to the bottom edge.
void drawLandscape(cairo_t* cr, double w, double h, const Landscape& land);

// A strip of fluffy clouds across a w x h picture.
void drawCloudStrip(cairo_t* cr, double w, double h, uint32_t seed);

inline constexpr double kMilkCanW = 200, kMilkCanH = 354;
void drawMilkCan(cairo_t* cr);

inline constexpr double kBarnW = 420, kBarnH = 380;
void drawBarn(cairo_t* cr);

}  // namespace assetgen
