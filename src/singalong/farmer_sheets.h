#pragma once
// The image sheets of the standard genre's farmers on the verse pages.
#include "platform/display/display.h"

namespace book {

enum class FarmerSheet {
  WithBucket,   // "sprites/Farmer_wBucket.png", its frame table
  QuarterView,  // "sprites/FarmerQTRview.png", its frame table
  BlinkIdle     // "sprites/Farmer_BlinkIdle.png", a grid of 10 frames of 550 x 600
};

plat::SheetRef farmerSheet(const plat::Display& display, FarmerSheet which);

}  // namespace book
