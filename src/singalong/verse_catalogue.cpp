#include "singalong/verse_catalogue.h"

#include "farm/grid_sheets.h"

#include <stdexcept>

namespace book {

namespace {

using Spec = LayerSpec;

Spec image(std::string key, std::string file, double w, double h, double x, double y, std::string name = {}) {
  return Spec::image(std::move(key), std::move(file), w, h, x, y, std::move(name));
}

// The standard genre's farmers: looping sprites scaled after their record fields are set. A
// sheet left empty here comes from the farmer's frame table when the page is built.
Spec farmerSprite(std::string key, int frames, double ms, double scale, double x, double y,
                  std::function<plat::SheetRef(const plat::Display&)> sheet = nullptr) {
  return Spec::sprite(std::move(key), std::move(sheet), plat::Sequence::range(1, frames, ms), x, y).scaled(scale);
}

// Scenery shared by the pages of one animal. The cow background is keyed apart from its name on
// the pages that keep "Cow_Scene" free for the cow.
Spec cowBackground(const std::string& key) {
  return image(key, "p6_background.png", 2397, 1564, 1024, 768, "Cow_Scene");
}
Spec horseBackground() { return image("Background", "p3_background.png", 2291, 1572, 1024, 768); }
std::vector<Spec> pigScenery(const std::string& prefix) {
  return {image("Shape_1", prefix + "_shape_1.png", 2058, 1436, 1024, 718),
          image("Layer_2", prefix + "_layer_2.png", 2098, 1582, 1024, 791),
          image("Layer_0", prefix + "_layer_0.png", 2052, 958, 1024, 1057)};
}

// Farmers stand clear of the animal: on the right of the cow, on the left of the horse and pig;
// their feet rest near the bottom edge.
constexpr double kFeet = 1480;
Spec farmerRight(std::string key, std::string file, double w, double h) {
  return image(std::move(key), std::move(file), w, h, 1660, kFeet - h / 2);
}
Spec farmerLeft(std::string key, std::string file, double w, double h) {
  return image(std::move(key), std::move(file), w, h, 400, kFeet - h / 2);
}

const VerseRecording& verse(int page) {
  const VerseRecording* v = verseForPage(page);
  if (!v) throw std::logic_error("no verse recording for page " + std::to_string(page));
  return *v;
}

struct Layout {
  std::vector<Spec> layers;
  std::size_t animalAt;
  std::string farmer;
  FrameTableModule FrameTables::*farmerTable = nullptr;
};
Layout withTable(Layout l, FrameTableModule FrameTables::*table) {
  l.farmerTable = table;
  return l;
}
// Background(s), then the animal, then the farmer.
Layout farmerOverAnimal(std::vector<Spec> scenery, Spec farmer) {
  Layout l{std::move(scenery), 0, farmer.key};
  l.animalAt = l.layers.size();
  l.layers.push_back(std::move(farmer));
  return l;
}
// Background, the farmer, then the animal in front of it.
Layout animalOverFarmer(Spec background, Spec farmer) {
  Layout l{{std::move(background)}, 0, farmer.key};
  l.layers.push_back(std::move(farmer));
  l.animalAt = l.layers.size();
  return l;
}

struct Turning {
  TurnKind kind;
  int home;
  int forwardStep = 1, backStep = 1;
};
const Turning kStandard{TurnKind::Standard, 0};
Turning lastOf(int home, int backStep = 1) { return {TurnKind::LastOfGenre, home, 1, backStep}; }

VersePageRecord page(int n, AnimalSoundSource sound, Layout layout, std::optional<std::string> front,
                     std::vector<std::string> removes, std::optional<std::string> preload, Turning turning,
                     bool cancelAll) {
  return VersePageRecord{n,
                         verse(n),
                         sound,
                         std::move(layout.layers),
                         layout.animalAt,
                         std::move(layout.farmer),
                         layout.farmerTable,
                         std::move(front),
                         std::move(removes),
                         std::move(preload),
                         turning.kind,
                         turning.home,
                         turning.forwardStep,
                         turning.backStep,
                         cancelAll};
}

std::vector<VersePageRecord> build() {
  using S = AnimalSoundSource;
  constexpr bool kCancelAll = true, kKeep = false;
  constexpr auto kNone = std::nullopt;
  const Turning gospelCow{TurnKind::Standard, 0, 2, 1};
  std::vector<VersePageRecord> all;
  // Standard.
  all.push_back(page(2, S::Own,
                     withTable(farmerOverAnimal({cowBackground("Cow_Scene_Bg")},
                                                farmerSprite("Farmer_Pose_2", 12, 2000, 1.6, 1600, 1000)),
                               &FrameTables::Farmer_wBucket),
                     kNone, {"page_1", "page_3"}, "page_3", kStandard, kCancelAll));
  all.push_back(page(3, S::Own,
                     withTable(farmerOverAnimal({horseBackground()}, farmerSprite("Farmer_Pose_2", 12, 2000, 1.4, 420, 1130)),
                               &FrameTables::FarmerQTRview),
                     kNone, {"page_2", "page_4"}, "page_4", kStandard, kKeep));
  all.push_back(page(4, S::Own,
                     farmerOverAnimal(pigScenery("p4"), farmerSprite("Farmer_Pose_1", 10, 1700, 1.9, 450, 950,
                                                                     gridSheetFn(kFarmerBlinkIdleGrid))),
                     kNone, {"page_3", "select"}, "select", lastOf(1), kCancelAll));
  // Rock.
  all.push_back(page(7, S::Own,
                     farmerOverAnimal({cowBackground("Cow_Scene")}, farmerRight("Layer_4", "p8_layer_4.png", 664, 845)),
                     "Layer_4", {"page_6", "page_8"}, "page_8", kStandard, kCancelAll));
  all.push_back(page(8, S::Own, farmerOverAnimal({horseBackground()}, farmerLeft("Layer_4", "p8_layer_4.png", 712, 906)),
                     "Layer_4", {"page_7", "page_9"}, "page_9", kStandard, kCancelAll));
  all.push_back(page(9, S::Own, farmerOverAnimal(pigScenery("p1"), farmerLeft("Layer_4", "p8_layer_4.png", 712, 906)),
                     kNone, {"page_8", "page_10"}, "page_10", lastOf(6), kKeep));
  // Rhythm and blues.
  all.push_back(page(11, S::Shared,
                     farmerOverAnimal({cowBackground("Cow_Scene_Bg")}, farmerRight("Layer_2", "p11_layer_2.png", 558, 888)),
                     "Layer_2", {"page_10", "page_12"}, "page_12", kStandard, kKeep));
  all.push_back(page(12, S::Shared, animalOverFarmer(horseBackground(), farmerLeft("RBFarmer", "p13_rbfarmer.png", 558, 888)),
                     kNone, {"page_11", "page_13"}, "page_13", kStandard, kKeep));
  all.push_back(page(13, S::Shared, farmerOverAnimal(pigScenery("p1"), farmerLeft("RBFarmer", "p13_rbfarmer.png", 558, 888)),
                     kNone, {"page_12", "page_14"}, "page_14", lastOf(10), kKeep));
  // Gospel: the cow page steps over the horse page, the pig page steps back over it.
  all.push_back(page(15, S::Shared,
                     farmerOverAnimal({cowBackground("Cow_Scene")}, farmerRight("Layer_1", "gospel_farmer.png", 384, 818)),
                     kNone, {"page_14", "page_16", "page_17"}, "page_16", gospelCow, kKeep));
  all.push_back(page(16, S::Shared, animalOverFarmer(horseBackground(), farmerLeft("GFarmer", "p14_gfarmer.png", 424, 900)),
                     kNone, {"page_15", "page_17"}, "page_17", kStandard, kKeep));
  all.push_back(page(17, S::Shared, farmerOverAnimal(pigScenery("p1"), farmerLeft("Layer_1", "gospel_farmer.png", 434, 924)),
                     kNone, {"page_15", "page_16", "page_18"}, "page_18", lastOf(14, 2), kKeep));
  // Hip hop.
  all.push_back(page(21, S::Shared,
                     farmerOverAnimal({cowBackground("Cow_Scene")}, farmerRight("Layer_3", "p20_hhfarmer.png", 434, 924)),
                     "Layer_3", {"page_20", "page_22"}, "page_22", kStandard, kKeep));
  all.push_back(page(22, S::Shared, farmerOverAnimal({horseBackground()}, farmerLeft("Layer_2", "p20_hhfarmer.png", 358, 712)),
                     kNone, {"page_21", "page_23"}, "page_23", kStandard, kKeep));
  all.push_back(page(23, S::Shared, farmerOverAnimal(pigScenery("p1"), farmerLeft("HHFarmer", "p20_hhfarmer.png", 414, 882)),
                     kNone, {"page_22"}, kNone, lastOf(20), kKeep));
  return all;
}

}  // namespace

std::string VersePageRecord::ownSoundFile() const {
  switch (animal()) {
    case Animal::Cow: return "animals/Cow.mp3";
    case Animal::Horse: return "animals/Horse.mp3";
    case Animal::Pig: return "animals/Pig.mp3";
  }
  return {};
}

const std::vector<VersePageRecord>& verseCatalogue() {
  static const std::vector<VersePageRecord> all = build();
  return all;
}

const VersePageRecord* versePageRecord(int number) {
  for (const auto& r : verseCatalogue())
    if (r.number == number) return &r;
  return nullptr;
}

}  // namespace book
