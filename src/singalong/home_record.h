#pragma once
// What tells one genre home page from another.
#include "framework/layer_spec.h"
#include "framework/nav_bar.h"
#include "framework/nav_control.h"

#include <string>
#include <utility>
#include <vector>

namespace singalong {

struct HomeRecord {
  int number;
  double skyWidth = 2071;
  framework::LayerSpec backdrop;              // "Layer_2", or the hip hop home's "Sunrays"
  std::vector<framework::LayerSpec> figures;  // the genre figure layers, over the animals
  std::string loop;                // the instrumental loop, under audioDir
  int loopChannel = 2;
  double loopVolume = 1;
  bool chicks = true;
  bool streamedClick = false;
  framework::NavBarStyle bar;
  // Bar layers gathered into groups after the bar: group key and the layer keys it takes.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  framework::NavTable controls;
  std::vector<int> channels = {1, 2};  // stopped when the page hides
  bool cancelsAnimations = false;      // also cancels every tween and transition when it hides
};

// The five homes: "page_1", "page_6", "page_10", "page_14" and "page_20".
const std::vector<HomeRecord>& homeRecords();

}  // namespace singalong
