#include "framework/plain_page.h"

namespace framework {

void PlainPage::create() { addLayers(layerList_); }

void PlainPage::show(plat::Phase phase) {
  if (phase != plat::Phase::Did || layerList_.empty()) return;
  commonShowSteps(layer(layerList_.front().key));
}

std::vector<LayerSpec> standInHomeLayers() {
  return {
      LayerSpec::picture("Shape_1", "p1_shape_1.png", 1022, 717),
      LayerSpec::picture("Layer_2", "p1_layer_2.png", 999, 784),
      LayerSpec::picture("Layer_0", "p1_layer_0.png", 1023, 1056),
  };
}

}  // namespace framework
