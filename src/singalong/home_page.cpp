/*
 * Builds a genre's home page from a HomeRecord, which supplies the pictures, sounds, bar and
 * controls that differ between homes. `create` loads the sounds and makes the layers, `show`
 * starts sound, clouds and input on them, and `beforeLeave` stops the cloud timer.
 */
#include "singalong/home_page.h"

#include "farm/farm_kit.h"
#include "farm/grid_sheets.h"

namespace singalong {

using framework::LayerSpec;

std::vector<LayerSpec> homeAnimals(shell::SceneManager& scenes) {
  // The frame tables are a shared module, made on first use and then reused by later homes.
  auto& tables = scenes.sharedModule<farm::FrameTables>();
  using plat::Sequence;
  return {
      LayerSpec::sprite("Horse", farm::gridSheetFn(farm::kHorseGrid), Sequence::range(1, 15, 3000), 420, 950)
          .scaled(2.5),
      LayerSpec::sprite("Cow", farm::gridSheetFn(farm::kCowGrid), Sequence::range(1, 20, 3000), 1493, 1132).scaled(2.3),
      LayerSpec::sprite("Lamb", tables.sheep.sheetFn(), Sequence::range(1, 19, 2500), 1294, 1192).scaled(2),
      LayerSpec::sprite("Pig", tables.pigBlinking.sheetFn(), Sequence::range(1, 20, 2000), 855, 1265).scaled(1),
  };
}

HomePage::HomePage(shell::SceneManager& s, const HomeRecord& r) : framework::Page(s, r.number), record(r) {
  leaving.channels = record.channels;
  if (record.cancelsAnimations) leaving.animations = framework::LeaveSteps::Animations::Stashed;
}

std::vector<LayerSpec> HomePage::farmLayers() const {
  // `show` arms the swipe on `Shape_1`, so that layer must keep its name. The record's backdrop
  // comes right after it, and its figures follow the animals.
  std::vector<LayerSpec> out = {
      LayerSpec::image("Shape_1", "p1_shape_1.png", record.skyWidth, 1436, 1022, 717),
      record.backdrop,
      LayerSpec::picture("Layer_0", "p1_layer_0.png", 1023, 1056),
      LayerSpec::picture("milk", "p1_milk.png", 314, 1166),
  };
  for (auto& a : homeAnimals(scenes)) out.push_back(std::move(a));
  out.insert(out.end(), record.figures.begin(), record.figures.end());
  return out;
}

void HomePage::loadSounds() {
  loadSound("click", "digital_next_button.wav", record.streamedClick);
  loadSound("loop", record.loop, true);
}

void HomePage::create() {
  loadSounds();
  addLayers(farmLayers());
  if (record.chicks) farm::FarmKit::of(scenes).chickAnim(*view());
  auto bar = framework::navBarLayers(record.bar);
  // Grouping works on the list of specs, so it has to happen before addLayers turns the bar into
  // layers.
  for (const auto& [group, keys] : record.groups) framework::gatherIntoGroup(bar, group, keys);
  addLayers(bar);
}

void HomePage::show(plat::Phase phase) {
  // `show` is called for more than one phase; returning early keeps the loop and the taps from
  // being set up twice.
  if (phase != plat::Phase::Did) return;
  // Entered again without being removed: hide released the sounds that create loaded.
  if (sounds.empty()) loadSounds();
  // The handle is kept because `beforeLeave` needs it to stop the clouds.
  cloudTimer_ = farm::FarmKit::of(scenes).cloudsAnim(*view(), {}, true);
  removeNeighbours();
  playLoop("loop", record.loopChannel, record.loopVolume);
  startAutoPlay();
  framework::armNavTable(*this, record.controls);
  armSwipe(layer("Shape_1"));
  startPreload();
}

void HomePage::beforeLeave() {
  cloudTimer_.cancel();
  // Dropping the handle keeps a later leave from cancelling a timer of an earlier visit.
  cloudTimer_ = {};
}

}  // namespace singalong
