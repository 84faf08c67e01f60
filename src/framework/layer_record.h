#pragma once
// Layer records: what a layer was built with, kept by the page (or the farm kit) beside its layer
// table. The shared animations build their layers with these too.
#include "framework/layer_spec.h"
#include "shell/scene_manager.h"

#include <map>
#include <string>

namespace framework {

// The place and scale a layer was built at, before its own scale and any animation, and the
// alpha a page restores after hiding it for a moment.
struct LayerRecord {
  double builtX = 0, builtY = 0, builtScaleX = 1, builtScaleY = 1, builtAlpha = 1;
};
// Records by layer key.
using LayerRecords = std::map<std::string, LayerRecord>;

// Names a freshly built layer and shows it at full alpha; returns its record.
LayerRecord setRecordFields(plat::DisplayObject& o, const LayerSpec& spec);
// Applies the layer's own scale; called after the record fields, so builtScaleX and builtScaleY stay 1.
void applyScale(plat::DisplayObject& o, const LayerSpec& spec);

struct BuiltLayer {
  plat::DisplayObject::Ptr object;
  LayerRecord record;
};
// Builds an image or sprite layer (a sprite starts when its layer asks to play); inserts nothing.
BuiltLayer buildLeafLayer(const shell::SceneManager& scenes, const LayerSpec& spec);

// The auto-play rule: a sound longer than the current seconds raises them to its length plus one
// second, rounded up.
int raiseAutoPlay(int seconds, double durationMs);

}  // namespace framework
