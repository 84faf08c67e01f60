/*
 * Turns image and sprite specs into display objects, each with a record of its state before the
 * spec's scale is applied; it also holds the rounding rule for auto-play seconds.
 */
#include "framework/layer_record.h"

#include <cmath>

namespace framework {

LayerRecord setRecordFields(plat::DisplayObject& o, const LayerSpec& spec) {
  o.alpha = 1;
  o.name = spec.layerName();
  return {.builtX = o.x, .builtY = o.y, .builtScaleX = o.xScale, .builtScaleY = o.yScale, .builtAlpha = o.alpha};
}

void applyScale(plat::DisplayObject& o, const LayerSpec& spec) {
  if (spec.xScale) o.xScale = *spec.xScale;
  if (spec.yScale) o.yScale = *spec.yScale;
}

BuiltLayer buildLeafLayer(const shell::SceneManager& scenes, const LayerSpec& spec) {
  const auto& display = scenes.engine.display;
  plat::DisplayObject::Ptr obj;
  if (spec.type == LayerSpec::Type::Sprite) {
    plat::SheetRef sheet = spec.sheet ? spec.sheet(display) : nullptr;
    auto sprite = display.newSprite(sheet, spec.sequence);
    if (spec.play) sprite->play();
    obj = sprite;
  } else {
    obj = display.newImage(scenes.imgDir + spec.file, spec.w, spec.h);
  }
  obj->x = spec.x;
  obj->y = spec.y;
  // The record copies x and y, so the position has to be set first.
  const LayerRecord record = setRecordFields(*obj, spec);
  applyScale(*obj, spec);
  return {obj, record};
}

int raiseAutoPlay(int seconds, double durationMs) {
  // With 5 seconds and a 6200 ms sound, 7200 / 1000 rounds up to 8; a 5000 ms sound leaves 5.
  if (seconds * 1000.0 < durationMs) return static_cast<int>(std::ceil((durationMs + 1000) / 1000));
  return seconds;
}

}  // namespace framework
