#pragma once
// Layer records outside a page's own table: the shared animations build theirs with these too.
#include "framework/layer_spec.h"
#include "shell/scene_manager.h"

namespace book {

// Sets the record fields of a freshly built layer: name, oriX/oriY/oriXs/oriYs, alpha and oldAlpha.
void setRecordFields(plat::DisplayObject& o, const LayerSpec& spec);
// Applies the layer's own scale; called after the record fields, so oriXs and oriYs stay 1.
void applyScale(plat::DisplayObject& o, const LayerSpec& spec);
// Builds an image or sprite layer record (a sprite starts when its layer asks to play); inserts nothing.
plat::DisplayObject::Ptr buildLeafLayer(const SceneManager& sm, const LayerSpec& spec);

// The auto-play rule: a sound longer than the current seconds raises them to its length plus one
// second, rounded up.
int raiseAutoPlay(int seconds, double durationMs);

}  // namespace book
