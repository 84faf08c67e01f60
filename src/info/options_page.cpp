/*
 * Builds the options page from a list of layers and a table of controls. Each row of the table
 * names a layer by its key, and the page uses that key to show or hide the layer and to attach its
 * tap. The rows are made once, in the constructor; create adds the layers they name, and show then
 * places the glow, refreshes what is visible and arms the taps. The taps change the language or
 * the takes and then bring the page up to date through its own methods.
 */
#include "info/options_page.h"

#include "info/take_files.h"
#include "platform/system/language.h"
#include "shell/book_words.h"
#include "shell/language_choice.h"

#include <iterator>

namespace info {

using framework::LayerSpec;

namespace {

constexpr const char* kClick = "digital_next_bu";

// The signpost's layers, the control rows and the glow all get their keys here, "es" giving
// "Language_es". A key spelt differently in one place would find no layer, and its control would
// be skipped without a word.
std::string plankKey(std::string_view language) { return "Language_" + std::string(language); }

struct LanguagePlank {
  std::string_view language;
  framework::PictureRef picture;
};
constexpr LanguagePlank kPlanks[] = {
    {"en", "p18_language_en.png"}, {"es", "p18_language_es.png"}, {"fr", "p18_language_fr.png"}, {"de", "p18_language_de.png"}};
// Compares the counts only, so a new language without a plank fails the build, but the codes
// themselves must be matched by hand.
static_assert(std::size(kPlanks) == plat::kLanguages.size(), "a plank for each of the book's languages");

// A post between the farmer and the sign, one plank per language, the glow behind the chosen one.
LayerSpec languageSignpost() {
  constexpr double x = 795, firstY = 330, step = 98;
  std::vector<LayerSpec> parts = {LayerSpec::picture("Language_post", "p18_language_post.png", x, 640),
                                  LayerSpec::picture("Language_chosen", "p18_language_chosen.png", x, firstY)};
  // The four planks land at 330, 428, 526 and 624. The glow comes before them in the list, so it
  // lies beneath, and waits at the first plank until markLanguage moves it.
  double y = firstY;
  for (const LanguagePlank& plank : kPlanks) {
    parts.push_back(LayerSpec::picture(plankKey(plank.language), plank.picture, x, y));
    y += step;
  }
  return LayerSpec::group("Languages", std::move(parts));
}

std::vector<OptionsControl> optionsControls() {
  std::vector<OptionsControl> rows;
  for (const LanguagePlank& plank : kPlanks)
    rows.push_back({plankKey(plank.language), {}, [code = std::string(plank.language)](OptionsPage& page) {
                      // The choice comes first, because markLanguage reads the engine's language
                      // to find the plank.
                      shell::chooseLanguage(page.scenes, page.store, code);
                      page.markLanguage();
                      page.startPreload();  // the next page again, in the language now chosen
                    }});
  // Deletes every take the child sang on the verse pages, in every language, once asked; shown
  // only while there is one.
  rows.push_back({"Delete_Takes", [](const OptionsPage& page) { return anyTake(page.scenes.engine.documents); },
                  [](OptionsPage& page) {
                    // Looked up at the tap, not when the rows are made, so the question is asked
                    // in the language chosen by then.
                    const shell::BookWords& words = shell::wordsFor(page.scenes.engine.language());
                    page.scenes.engine.dialogs.open(std::string(words.deleteTakesTitle),
                                                    std::string(words.deleteTakesQuestion),
                                                    {std::string(words.no), std::string(words.yes)},
                                                    [&page](int button) {
                                                      // Buttons count from 1 in the order of the labels: 2
                                                      // is yes, and any other answer leaves the takes
                                                      // alone.
                                                      if (button != 2) return;
                                                      deleteEveryTake(page.scenes.engine.documents);
                                                      // Asks anyTake again, which hides the button once no
                                                      // take is left.
                                                      page.refresh();
                                                    });
                  }});
  return rows;
}

}  // namespace

std::vector<LayerSpec> optionsLayers() {
  return {
      LayerSpec::picture("Shape_1", "p18_shape_1.png", 1022, 717),
      LayerSpec::picture("Sunrays", "p18_sunrays.png", 999, 784),
      LayerSpec::picture("Layer_0", "p18_layer_0.png", 1023, 1056),
      LayerSpec::picture("Clouds", "p18_clouds.png", 1024, 160),
      languageSignpost(),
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
      LayerSpec::picture("Delete_Takes", "p18_delete_takes.png", 1160, 580),
  };
}

OptionsPage::OptionsPage(shell::SceneManager& sceneManager, shell::VariablesStore& variables, int pageNumber)
    : framework::Page(sceneManager, pageNumber), store(variables), controls_(optionsControls()) {}

void OptionsPage::create() {
  loadSound(kClick, "digital_next_button.wav");
  addLayers(optionsLayers());
  refresh();  // before it comes in: a control with nothing to do never shows
}

void OptionsPage::show(plat::Phase phase) {
  if (phase != plat::Phase::Did) return;
  if (sounds.empty()) loadSound(kClick, "digital_next_button.wav");  // shown again without being rebuilt
  markLanguage();
  refresh();
  commonShowSteps(layer("Shape_1"));
  armControls();
}

// Rows with an empty test, such as the planks, keep the visibility they have; Delete_Takes is set
// afresh on create, on each show and after a deletion.
void OptionsPage::refresh() {
  for (const OptionsControl& row : controls_)
    if (const auto control = layer(row.layer); control && row.shown) control->visible = row.shown(*this);
}

void OptionsPage::markLanguage() {
  const auto glow = layer("Language_chosen");
  const auto plank = layer(plankKey(scenes.engine.language()));
  // Without a plank for the language the glow stays where it is.
  if (!glow || !plank) return;
  // Glow and plank are in the same group, so the position can be copied as it stands.
  glow->x = plank->x;
  glow->y = plank->y;
}

// A tap clicks on channel 2, as the navigation does, and is handled there.
void OptionsPage::armControls() {
  // The handlers hold references to the rows, so controls_ must not grow or be replaced once they
  // are armed.
  for (const OptionsControl& row : controls_) {
    const auto control = layer(row.layer);
    if (!control) continue;
    keep(control->subscribe(plat::EventType::Tap, [this, &row](const plat::Event&) {
      scenes.engine.audio.setVolume(2, 1);
      plat::PlayOptions once;
      once.channel = 2;
      scenes.engine.audio.play(sounds[kClick], once);
      row.onTap(*this);
      return true;
    }));
  }
}

}  // namespace info
