#pragma once
// The navigation bar's eleven layers along the bottom edge: the bar image, then the ABOUT, HELP,
// SHOP, MUSIC and PLAY buttons as icons with label images. Pages add them from their layer list
// and arm the controls they want with a NavTable (framework/nav_control.h).
#include "framework/layer_spec.h"

#include <string>
#include <vector>

namespace framework {

struct NavBarStyle {
  std::string prefix;  // put before every image but the bar's own ("p1_" on the standard home)
  double navW = 2301, navH = 140, navX = 1027, navY = 1477;
};

// Bottom to top: "Nav", "PLAY_label", "SHOP_label", "More_Apps", "HELP_label", "ABOUT_label",
// "play_icon", "MUSIClabel", "music_icon", "help_icon", "about_icon".
std::vector<LayerSpec> navBarLayers(const NavBarStyle& style = {});

// Takes the layers of `keys` out of `layers` and appends them, in the order of `keys`, as the
// children of a group layer `groupKey` (re-centred on them, so nothing moves on screen).
void gatherIntoGroup(std::vector<LayerSpec>& layers, const std::string& groupKey,
                     const std::vector<std::string>& keys);

}  // namespace framework
