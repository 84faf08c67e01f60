// The animal sprites of the verse pages, and the home pages' horse.
#include "farm/farm_kit.h"
#include "farm/grid_sheets.h"
#include "framework/layer_record.h"

namespace farm {

namespace {

// Builds a sprite record on top of the view, under its key there and under `registryKey` in `layers`.
void placeAnimal(FarmKit& k, plat::Group& view, const framework::LayerSpec& spec, const std::string& registryKey) {
  auto [sprite, record] = framework::buildLeafLayer(k.scenes, spec);
  k.records[spec.key] = record;
  view.insert(sprite);
  view.setNamed(spec.key, sprite);
  k.layers[registryKey] = sprite;
}

plat::Sequence sequenceOf(std::vector<int> frames, double timeMs) {
  plat::Sequence s;
  s.frames = std::move(frames);
  s.timeMs = timeMs;
  return s;
}

}  // namespace

void FarmKit::cowAnim(plat::Group& view) {
  auto spec =
      framework::LayerSpec::sprite("Cow_Scene", gridSheetFn(kCowNewGrid), plat::Sequence::range(1, 5, 2000), 570, 1020);
  placeAnimal(*this, view, spec.scaled(2.8), "Cow");
}

void FarmKit::horseAnim(plat::Group& view) {
  // The sequence ends on frame 11 of a sheet declared with 10: the eleventh cell is shown.
  auto seq = sequenceOf({1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2500);
  auto spec =
      framework::LayerSpec::sprite("Horse", gridSheetFn(kHorseNewGrid, kHorseNewGrid.cellsDrawn), seq, 1500, 860);
  placeAnimal(*this, view, spec.scaled(2), "Horse");
}

void FarmKit::pigAnim(plat::Group& view) {
  auto& tables = scenes.sharedModule<FrameTables>();
  auto pig = plat::Sequence::range(1, 20, 2000);
  placeAnimal(*this, view, framework::LayerSpec::sprite("Pig", tables.pigBlinking.sheetFn(), pig, 1230, 1280), "Pig");
  // Frame 2 held for nine shares, then frame 1 for one.
  auto blink = sequenceOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, 1700);
  placeAnimal(*this, view,
              framework::LayerSpec::sprite("Pig_copy", gridSheetFn(kPiggyBlinkingRightGrid), blink, 1701, 1280),
              "Pig_copy");
}

std::shared_ptr<plat::Sprite> FarmKit::createHorseAnim() {
  auto spec =
      framework::LayerSpec::sprite("Horse", gridSheetFn(kHorseGrid), plat::Sequence::range(1, 15, 3000), 1250, 680)
          .scaled(4);
  spec.play = false;
  auto built = framework::buildLeafLayer(scenes, spec);
  records[spec.key] = built.record;
  return plat::as<plat::Sprite>(built.object);
}

}  // namespace farm
