#include "info/options_page.h"

#include "info/take_files.h"
#include "plan/book_plan.h"
#include "shell/book_words.h"

namespace info {

using framework::LayerSpec;

std::vector<LayerSpec> optionsLayers() {
  return {
      LayerSpec::picture("Shape_1", "p18_shape_1.png", 1022, 717),
      LayerSpec::picture("Sunrays", "p18_sunrays.png", 999, 784),
      LayerSpec::picture("Layer_0", "p18_layer_0.png", 1023, 1056),
      LayerSpec::picture("Clouds", "p18_clouds.png", 1024, 160),
      LayerSpec::picture("Horse", "p1_horse.png", 560, 960),
      LayerSpec::picture("Cow", "p1_cow.png", 1560, 1110),
      LayerSpec::picture("Lamb", "p1_lamb.png", 1080, 1180),
      LayerSpec::picture("Pig", "p1_pig.png", 300, 1290),
      LayerSpec::picture("Chicken", "p1_chicken.png", 820, 1330),
      LayerSpec::picture("chick_1", "p1_chick_1.png", 930, 1400),
      LayerSpec::picture("Sign", "p18_sign.png", 1420, 660),
      LayerSpec::picture("Farmer_Pose_1", "p1_farmer_pose_1.png", 330, 880),
      LayerSpec::picture("chick_3", "p1_chick_3.png", 1010, 1420),
      LayerSpec::picture("chick_2", "p1_chick_1.png", 1090, 1405),
      LayerSpec::picture("Options", "p18_options.png", 1420, 240),
      LayerSpec::picture("Display_Text_So", "p18_display_text_so.png", 1420, 540),
  };
}

const std::vector<OptionsControl>& optionsControls() {
  static const std::vector<OptionsControl> controls = {
      // Deletes every take the child sang on the verse pages, in every language, once asked.
      {.layer = LayerSpec::picture("Delete_Takes", "p18_delete_takes.png", 1160, 580),
       .shown = [](const shell::SceneManager& s) { return anyTake(s.engine.documents); },
       .press =
           [](shell::SceneManager& s, std::function<void()> refresh) {
             const shell::BookWords& words = shell::wordsFor(s.engine.config.language);
             s.engine.dialogs.open(std::string(words.deleteTakesTitle), std::string(words.deleteTakesQuestion),
                                   {std::string(words.no), std::string(words.yes)},
                                   [&s, refresh](int button) {
                                     if (button != 2) return;
                                     deleteEveryTake(s.engine.documents);
                                     refresh();
                                   });
           }},
  };
  return controls;
}

namespace {

std::vector<LayerSpec> withControls(std::vector<LayerSpec> layers) {
  for (const auto& c : optionsControls()) layers.push_back(c.layer);
  return layers;
}

}  // namespace

OptionsPage::OptionsPage(shell::SceneManager& s)
    : framework::PlainPage(s, plan::pageOfKind(plan::PageKind::Options).number, withControls(optionsLayers())) {}

void OptionsPage::show(plat::Phase phase) {
  framework::PlainPage::show(phase);
  if (phase != plat::Phase::Did) return;
  refresh();
  for (const auto& c : optionsControls())
    listenTap(layer(c.layer.key), [this, &c] { c.press(scenes, [this] { refresh(); }); });
}

void OptionsPage::refresh() {
  for (const auto& c : optionsControls())
    if (auto obj = layer(c.layer.key)) obj->visible = c.shown(scenes);
}

}  // namespace info
