#pragma once
// The ten controls of the navigation bar, in the order pages build them over their "Nav" strip.
#include "framework/layer_spec.h"

#include <string>
#include <vector>

namespace book {

// `prefix` goes before every file name ("p1_" on the standard home).
std::vector<LayerSpec> navControlLayers(const std::string& prefix = "");

}  // namespace book
