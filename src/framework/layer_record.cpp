#include "framework/layer_record.h"

#include <cmath>

namespace book {

void setRecordFields(plat::DisplayObject& o, const LayerSpec& spec) {
  o.alpha = 1;
  o.oldAlpha = 1;
  o.oriX = o.x;
  o.oriY = o.y;
  o.oriXs = o.xScale;
  o.oriYs = o.yScale;
  o.name = spec.layerName();
}

void applyScale(plat::DisplayObject& o, const LayerSpec& spec) {
  if (spec.xScale) o.xScale = *spec.xScale;
  if (spec.yScale) o.yScale = *spec.yScale;
}

plat::DisplayObject::Ptr buildLeafLayer(const SceneManager& sm, const LayerSpec& spec) {
  const auto& display = sm.engine.display;
  plat::DisplayObject::Ptr obj;
  if (spec.type == LayerSpec::Type::Sprite) {
    plat::SheetRef sheet = spec.sheet ? spec.sheet(display) : nullptr;
    auto sprite = display.newSprite(sheet, spec.sequence);
    if (spec.play) sprite->play();
    obj = sprite;
  } else {
    obj = display.newImage(sm.imgDir + spec.file, spec.w, spec.h);
  }
  obj->x = spec.x;
  obj->y = spec.y;
  setRecordFields(*obj, spec);
  applyScale(*obj, spec);
  return obj;
}

int raiseAutoPlay(int seconds, double durationMs) {
  if (seconds * 1000.0 < durationMs) return static_cast<int>(std::ceil((durationMs + 1000) / 1000));
  return seconds;
}

}  // namespace book
