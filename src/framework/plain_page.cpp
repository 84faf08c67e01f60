/*
 * Builds a page from its layer list and, once shown, hands the first layer to the common show
 * steps; an empty list skips them.
 */
#include "framework/plain_page.h"

namespace framework {

void PlainPage::create() { addLayers(layerList_); }

void PlainPage::show(plat::Phase phase) {
  if (phase != plat::Phase::Did || layerList_.empty()) return;
  commonShowSteps(layer(layerList_.front().key));
}

}  // namespace framework
