#pragma once
// "page_18": the still options scene, turned by swipes only.
#include "framework/layer_spec.h"

#include <vector>

namespace book {

std::vector<LayerSpec> optionsLayers();

}  // namespace book
