#pragma once
// The five farmers, one per genre, told apart by costume, and the scarecrow of the menu pages.
#include "images/paint.h"

namespace assetgen {

enum class Costume {
  Standard,     // straw hat, dungarees, checked shirt
  Rock,         // leather jacket, guitar
  RhythmBlues,  // suit and hat
  Gospel,       // choir robe
  HipHop,       // cap, hoodie, chain
};

struct FarmerPose {
  double blink = 0;     // 1: eyes shut
  double armLeft = 0;   // the arm on the picture's left, raised by radians
  double armRight = 0;  // the arm on the picture's right
  double tilt = 0;      // head tilt, radians
  double bob = 0;       // upper body rise, design units
  double sing = 0;      // 0..1: mouth open
  double bucket = -1;   // >= 0: holds a milk bucket in the right hand, swung by this many radians
  double turn = 0;      // -1..1: the face turned towards the picture's left or right
};

// The farmer stands in a design box of kFarmerW x kFarmerH, feet on the bottom edge.
inline constexpr double kFarmerW = 420, kFarmerH = 800;
void drawFarmer(cairo_t* cr, Costume costume, const FarmerPose& pose);

inline constexpr double kScarecrowW = 760, kScarecrowH = 1000;
void drawScarecrow(cairo_t* cr);

}  // namespace assetgen
