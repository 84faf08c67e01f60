/*
 * Builds the page where the reader picks a genre, and wires its farmers and navigation bar.
 * `create` restores the stored genre and makes the layers; `show` then attaches the taps, which
 * look layers up by name, so the names in the tables must match the layers built here. A tap on a
 * farmer that has a genre number goes through `choose`, which updates both the shared field and
 * the store.
 */
#include "singalong/genre_select.h"

#include "farm/farm_kit.h"
#include "framework/nav_bar.h"
#include "plan/book_plan.h"

namespace singalong {

using framework::LayerSpec;

namespace {

constexpr const char* kGenreVar = "selected_genre";

// The result is in three runs: seventeen pictures, the bar's layers, then four more pictures.
// `NFarmer_On` and `RFarmer` are in the last run, the other three farmers in the first.
std::vector<LayerSpec> chooserLayers() {
  std::vector<LayerSpec> out = {
      LayerSpec::picture("Sky", "sky.png", 1022, 717),
      LayerSpec::picture("Layer_2", "p5_layer_2.png", 999, 784),
      LayerSpec::picture("Layer_0", "p5_layer_0.png", 1023, 1056),
      LayerSpec::picture("Layer_3", "p5_layer_3.png", 1033, 175),
      LayerSpec::picture("milk", "p1_milk.png", 314, 1166),
      LayerSpec::picture("Select_Genre_S", "p5_select_genre_s.png", 355, 512),
      LayerSpec::picture("Select_Genre_G", "p5_select_genre_g.png", 1007, 506),
      LayerSpec::picture("Select_Genre_HH", "p5_select_genre_hh.png", 1679, 498),
      LayerSpec::picture("Select_Genre_RB", "p5_select_genre_rb.png", 675, 1086),
      LayerSpec::picture("Select_Genre_R", "p5_select_genre_r.png", 1379, 1073),
      LayerSpec::picture("GOSPEL", "p5_gospel.png", 1011, 671),
      LayerSpec::picture("HIPHOP", "p5_hiphop.png", 1692, 668),
      LayerSpec::picture("RHYTHMBLUES", "p5_rhythmblues.png", 675, 1253),
      LayerSpec::picture("STANDARD", "p5_standard.png", 347, 677),
      LayerSpec::picture("GFarmer_On", "p5_gfarmer_on.png", 1005, 486),
      LayerSpec::picture("RB_Farmer_On", "p5_rb_farmer_on.png", 684, 1051),
      LayerSpec::picture("HFarmer_On", "p5_hfarmer_on.png", 1690, 485),
  };
  framework::NavBarStyle bar;
  bar.navW = 2299;
  bar.navH = 142;
  bar.navX = 1029;
  bar.navY = 1479;
  // The temporary vector lives until the loop ends, so its elements can be moved out instead of
  // copied.
  for (auto& l : framework::navBarLayers(bar)) out.push_back(std::move(l));
  // Naming the vector type matters: elements of a bare braced list would be const, and the move
  // below would turn into a copy.
  for (auto& l : std::vector<LayerSpec>{
           LayerSpec::picture("plenko", "p5_plenko.png", 1024, 119),
           LayerSpec::picture("ROCK", "p5_rock.png", 1379, 1240),
           LayerSpec::picture("RFarmer", "p5_rfarmer.png", 1399, 1028),
           LayerSpec::picture("NFarmer_On", "p5_nfarmer_on.png", 377, 482),
       })
    out.push_back(std::move(l));
  return out;
}

framework::NavSpec farmer(std::string home, double delayMs, std::string timer) {
  return {std::move(home), plat::Effect::SlideDown, delayMs, std::move(timer), 1};
}

}  // namespace

// Ties each farmer's layer to a home page and a genre number. The two are not in step, as page 14
// goes with genre 2 and page 10 with genre 4, so neither can be worked out from the other. An
// empty genre leaves the earlier choice standing: after genre 2, a tap on `HFarmer_On` opens
// page_20 and `selectedGenre` stays 2.
const std::vector<FarmerButton>& GenreSelect::farmers() {
  static const std::vector<FarmerButton> table = {
      {"NFarmer_On", farmer("page_1", 500, "newTimer_238"), 1},
      {"GFarmer_On", farmer("page_14", 500, "newTimer_229"), 2},
      {"HFarmer_On", farmer("page_20", 500, "newTimer_204"), std::nullopt},
      {"RB_Farmer_On", farmer("page_10", 500, "newTimer_220"), 4},
      {"RFarmer", farmer("page_6", 0, "newTimer_211"), 5},
  };
  return table;
}

const framework::NavTable& GenreSelect::barControls() {
  using plat::Effect;
  // A label and its icon are separate layers with equal entries, so a changed target or effect has
  // to be entered for both.
  static const framework::NavTable table = {
      {"PLAY_label", {"page_2", Effect::SlideLeft, 0, "newTimer_290", 2}},
      {"play_icon", {"page_2", Effect::SlideLeft, 0, "newTimer_290", 2}},
      // Lead to the chooser itself: it is removed and entered afresh.
      {"MUSIClabel", {"select", Effect::SlideDown, 0, "newTimer_283", 2}},
      {"music_icon", {"select", Effect::SlideDown, 0, "newTimer_283", 2}},
      {"help_icon", {"help", Effect::SlideDown, 0, "newTimer_301", 2}},
      {"More_Apps", {"more_apps", Effect::SlideDown, 0, "newTimer_301", 2}},
      {"ABOUT_label", {"about", Effect::SlideDown, 0, "newTimer_301", 2}},
      {"about_icon", {"about", Effect::SlideDown, 0, "newTimer_301", 2}},
  };
  return table;
}

GenreSelect::GenreSelect(shell::SceneManager& s, shell::VariablesStore& store)
    : framework::Page(s, plan::pageOfKind(plan::PageKind::Chooser).number), store_(store) {
  // Constructing the page already sets the genre back to 1; the stored choice returns when
  // `create` runs.
  scenes.selectedGenre = 1;
  leaving.channels = {1, 2};
  leaving.animations = framework::LeaveSteps::Animations::Stashed;
}

void GenreSelect::loadSounds() {
  loadSound("click", "digital_next_button.wav");
  loadSound("loop", "traditional/traditional_loop.mp3", true);
}

void GenreSelect::create() {
  scenes.selectedGenre = 1;
  // With nothing stored, or a stored null, the 1 set above stands.
  if (auto stored = store_.get(kGenreVar)) scenes.selectedGenre = *stored;
  loadSounds();
  addLayers(chooserLayers());
  farm::FarmKit::of(scenes).chickAnim(*view());
}

// The shared field serves pages in this run, while the store lets a later `create` find the choice
// again.
void GenreSelect::choose(int genre) {
  scenes.selectedGenre = genre;
  store_.set(kGenreVar, genre);
}

void GenreSelect::show(plat::Phase phase) {
  if (phase != plat::Phase::Did) return;
  // This has to come before the loop and the taps below, since both use the loaded sounds.
  if (sounds.empty()) loadSounds();  // entered again without being removed
  removeNeighbours();
  playLoop("loop", 2);
  startAutoPlay();
  for (const auto& f : farmers()) {
    // Stays an empty function for a farmer without a genre, so that tap has nothing to store.
    std::function<void()> store;
    // The number is captured by value, but the page by bare pointer, so the callback must not run
    // after the page is destroyed.
    if (f.genre) store = [this, genre = *f.genre] { choose(genre); };
    keep(framework::armNav(scenes, layer(f.layer), f.spec, sounds["click"], std::move(store)));
  }
  framework::armNavTable(*this, barControls());
  startPreload();
}

}  // namespace singalong
