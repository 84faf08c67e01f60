#include "singalong/verse_catalogue.h"

#include "farm/grid_sheets.h"
#include "singalong/sing_yourself.h"

#include <set>
#include <stdexcept>

namespace singalong {

namespace {

using Spec = framework::LayerSpec;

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
  return Spec::picture(key, "p6_background.png", 1024, 768, "Cow_Scene");
}
Spec horseBackground() { return Spec::picture("Background", "p3_background.png", 1024, 768); }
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
// The same at the size the picture table gives the file.
Spec farmerRight(std::string key, framework::PictureRef p) {
  return farmerRight(std::move(key), std::string(p->file), p->width, p->height);
}
Spec farmerLeft(std::string key, framework::PictureRef p) {
  return farmerLeft(std::move(key), std::string(p->file), p->width, p->height);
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
  farm::FrameTableModule farm::FrameTables::*farmerTable = nullptr;
};
Layout withTable(Layout l, farm::FrameTableModule farm::FrameTables::*table) {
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

// One row of the catalogue; what a row leaves out is the standard page's.
struct Row {
  int number;
  AnimalSoundSource sound;
  Layout layout;
  std::optional<std::string> cloudsFront = std::nullopt;
  bool cancelAll = false;
};

VersePageRecord record(Row row) {
  const plan::PlannedPage& planned = *plan::chainPage(row.number);
  // A step of two lands past a neighbour: that page is removed too.
  std::vector<int> alsoRemoves;
  if (planned.backStep > 1) alsoRemoves.push_back(row.number - planned.backStep);
  if (planned.forwardStep > 1) alsoRemoves.push_back(row.number + planned.forwardStep);
  // Every verse page has the sing-yourself buttons on top, away from its sun: the cow's farm has
  // it on the left, the horse's and the pig's on the right.
  row.layout.layers.push_back(SingYourself::layerSpec(planned.animal == plan::Animal::Cow ? SingYourself::PanelSide::Right
                                                                                          : SingYourself::PanelSide::Left));
  return VersePageRecord{.number = row.number,
                         .verse = verse(row.number),
                         .sound = row.sound,
                         .layers = std::move(row.layout.layers),
                         .animalAt = row.layout.animalAt,
                         .farmer = std::move(row.layout.farmer),
                         .farmerTable = row.layout.farmerTable,
                         .cloudsFront = std::move(row.cloudsFront),
                         .alsoRemoves = std::move(alsoRemoves),
                         .kind = planned.turn,
                         .home = plan::homeOf(*planned.genre).number,
                         .forwardStep = planned.forwardStep,
                         .backStep = planned.backStep,
                         .cancelAll = row.cancelAll};
}

std::vector<VersePageRecord> build() {
  using S = AnimalSoundSource;
  const std::vector<Row> rows = {
      // Standard.
      {.number = 2,
       .sound = S::Own,
       .layout = withTable(farmerOverAnimal({cowBackground("Cow_Scene_Bg")},
                                            farmerSprite("Farmer_Pose_2", 12, 2000, 1.6, 1600, 1000)),
                           &farm::FrameTables::farmerWithBucket),
       .cancelAll = true},
      {.number = 3,
       .sound = S::Own,
       .layout = withTable(farmerOverAnimal({horseBackground()}, farmerSprite("Farmer_Pose_2", 12, 2000, 1.4, 420, 1130)),
                           &farm::FrameTables::farmerQuarterView)},
      {.number = 4,
       .sound = S::Own,
       .layout = farmerOverAnimal(pigScenery("p4"), farmerSprite("Farmer_Pose_1", 10, 1700, 1.9, 450, 950,
                                                                 farm::gridSheetFn(farm::kFarmerBlinkIdleGrid))),
       .cancelAll = true},
      // Rock.
      {.number = 7,
       .sound = S::Own,
       .layout = farmerOverAnimal({cowBackground("Cow_Scene")}, farmerRight("Layer_4", "p8_layer_4.png", 664, 845)),
       .cloudsFront = "Layer_4",
       .cancelAll = true},
      {.number = 8,
       .sound = S::Own,
       .layout = farmerOverAnimal({horseBackground()}, farmerLeft("Layer_4", "p8_layer_4.png")),
       .cloudsFront = "Layer_4",
       .cancelAll = true},
      {.number = 9,
       .sound = S::Own,
       .layout = farmerOverAnimal(pigScenery("p1"), farmerLeft("Layer_4", "p8_layer_4.png"))},
      // Rhythm and blues.
      {.number = 11,
       .sound = S::Shared,
       .layout = farmerOverAnimal({cowBackground("Cow_Scene_Bg")}, farmerRight("Layer_2", "p11_layer_2.png")),
       .cloudsFront = "Layer_2"},
      {.number = 12,
       .sound = S::Shared,
       .layout = animalOverFarmer(horseBackground(), farmerLeft("RBFarmer", "p13_rbfarmer.png"))},
      {.number = 13,
       .sound = S::Shared,
       .layout = farmerOverAnimal(pigScenery("p1"), farmerLeft("RBFarmer", "p13_rbfarmer.png"))},
      // Gospel.
      {.number = 15,
       .sound = S::Shared,
       .layout = farmerOverAnimal({cowBackground("Cow_Scene")}, farmerRight("Layer_1", "gospel_farmer.png", 384, 818))},
      {.number = 16,
       .sound = S::Shared,
       .layout = animalOverFarmer(horseBackground(), farmerLeft("GFarmer", "p14_gfarmer.png"))},
      {.number = 17,
       .sound = S::Shared,
       .layout = farmerOverAnimal(pigScenery("p1"), farmerLeft("Layer_1", "gospel_farmer.png"))},
      // Hip hop.
      {.number = 21,
       .sound = S::Shared,
       .layout = farmerOverAnimal({cowBackground("Cow_Scene")}, farmerRight("Layer_3", "p20_hhfarmer.png", 434, 924)),
       .cloudsFront = "Layer_3"},
      {.number = 22,
       .sound = S::Shared,
       .layout = farmerOverAnimal({horseBackground()}, farmerLeft("Layer_2", "p20_hhfarmer.png", 358, 712))},
      {.number = 23,
       .sound = S::Shared,
       .layout = farmerOverAnimal(pigScenery("p1"), farmerLeft("HHFarmer", "p20_hhfarmer.png", 414, 882))},
  };
  std::vector<VersePageRecord> all;
  for (const auto& row : rows) all.push_back(record(row));
  return all;
}

}  // namespace

std::vector<std::string> VersePageRecord::removals() const {
  std::set<int> numbers(alsoRemoves.begin(), alsoRemoves.end());
  for (int n : {number - 1, number + 1})
    if (plan::chainPage(n)) numbers.insert(n);
  std::vector<std::string> out;
  for (int n : numbers) out.push_back(std::string(plan::chainScene(n)));
  return out;
}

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

}  // namespace singalong
