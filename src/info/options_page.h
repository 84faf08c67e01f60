#pragma once
// "page_18": the still options scene, turned by swipes only.
#include "framework/layer_spec.h"

#include <vector>

namespace info {

std::vector<framework::LayerSpec> optionsLayers();

}  // namespace info
