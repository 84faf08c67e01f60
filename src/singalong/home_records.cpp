/*
 * Builds the list of genre homes from which registration makes one scene per record. Each builder
 * starts from the HomeRecord defaults and writes only what differs, so a changed default reaches
 * every home that does not set that field. Four homes go through farmerHome(), and three of those
 * take their buttons from genreControls(); the standard home is filled in field by field. The
 * builders run once, on the first call of homeRecords().
 */
#include "farm/grid_sheets.h"
#include "plan/book_plan.h"
#include "singalong/home_record.h"

#include <array>

namespace singalong {

using framework::LayerSpec;

namespace {

using plat::Effect;

// The delay comes last here so that it can default to 0, but third in NavSpec: the braces fill the
// fields by position, so the order in the return matters.
framework::NavSpec nav(std::string target, Effect effect, std::string timer, int channel, double delayMs = 0) {
  return {std::move(target), effect, delayMs, std::move(timer), channel};
}

LayerSpec layer2() { return LayerSpec::picture("Layer_2", "p1_layer_2.png", 999, 784); }

// The rock, rhythm and blues and gospel homes share their controls but for the timer names:
// PLAY label, play icon, MUSIC label, music icon.
framework::NavTable genreControls(const std::string& play, const std::array<const char*, 4>& timers) {
  // Only music_icon passes a delay, 500 ms; the other entries keep 0.
  return {
      {"PLAY_label", nav(play, Effect::SlideLeft, timers[0], 1)},
      {"play_icon", nav(play, Effect::SlideLeft, timers[1], 1)},
      {"MUSIClabel", nav("select", Effect::SlideDown, timers[2], 1)},
      {"music_icon", nav("select", Effect::SlideDown, timers[3], 1, 500)},
      {"More_Apps", nav("more_apps", Effect::SlideDown, "newTimer_301", 2)},
  };
}

HomeRecord standard() {
  HomeRecord r;
  r.number = plan::homeOf(plan::Genre::Standard).number;
  r.backdrop = layer2();
  r.figures = {
      LayerSpec::sprite("Farmer_Pose_1", farm::gridSheetFn(farm::kFarmerBlinkIdleGrid),
                        plat::Sequence::range(1, 10, 1700), 1000, 850)
          .scaled(1.9),
      LayerSpec::picture("chicken", "p1_chicken.png", 107, 1023),
  };
  r.loop = "traditional/traditional_loop.mp3";
  // The buttons below use channel 2, so the loop takes 3 instead of the default 2.
  r.loopChannel = 3;
  r.bar.prefix = "p1_";
  r.controls = {
      {"PLAY_label", nav("page_2", Effect::SlideLeft, "newTimer_268", 2)},
      {"play_icon", nav("page_2", Effect::SlideLeft, "newTimer_290", 2)},
      {"MUSIClabel", nav("select", Effect::SlideDown, "newTimer_283", 2)},
      {"music_icon", nav("select", Effect::SlideUp, "newTimer_276", 2)},
      {"More_Apps", nav("more_apps", Effect::SlideDown, "newTimer_301", 2)},
      {"help_icon", nav("help", Effect::SlideDown, "newTimer_301", 2)},
      {"about_icon", nav("about", Effect::SlideDown, "newTimer_301", 2)},
  };
  // The default {1, 2} would leave the loop on channel 3 playing after the page hides.
  r.channels = {1, 2, 3};
  r.cancelsAnimations = true;
  return r;
}

// The homes of the four genres with a farmer picture of their own.
HomeRecord farmerHome(plan::Genre genre, LayerSpec farmer, std::string loop, double navW) {
  // The controls stay empty here, so each caller must set them. The loop keeps channel 2, which
  // the default channels list already stops.
  HomeRecord r;
  r.number = plan::homeOf(genre).number;
  r.backdrop = layer2();
  r.figures = {std::move(farmer)};
  r.loop = std::move(loop);
  r.bar.navW = navW;
  return r;
}

HomeRecord rock() {
  HomeRecord r = farmerHome(plan::Genre::Rock, LayerSpec::image("Layer_4", "p8_layer_4.png", 694, 882, 1156, 922), "rock/rock_loop.mp3", 2297);
  r.streamedClick = true;
  r.controls = genreControls("page_7", {"newTimer_286", "newTimer_279", "newTimer_272", "newTimer_293"});
  return r;
}

HomeRecord rhythmAndBlues() {
  HomeRecord r = farmerHome(plan::Genre::RhythmAndBlues, LayerSpec::picture("RBFarmer", "p10_rbfarmer.png", 1051, 923), "rb/rb_loop.mp3", 2299);
  r.loopVolume = 0.7;
  r.chicks = false;
  r.controls = genreControls("page_11", {"newTimer_295", "newTimer_288", "newTimer_238", "newTimer_302"});
  return r;
}

HomeRecord gospel() {
  HomeRecord r = farmerHome(plan::Genre::Gospel, LayerSpec::picture("GFarmer", "p14_gfarmer.png", 1008, 917), "gospel/gospel_loop.mp3", 2301);
  r.controls = genreControls("page_15", {"newTimer_981", "newTimer_967", "newTimer_974", "newTimer_988"});
  return r;
}

HomeRecord hipHop() {
  HomeRecord r = farmerHome(plan::Genre::HipHop, LayerSpec::picture("HHFarmer", "p20_hhfarmer.png", 1026, 916), "hiphop/hiphop_loop.mp3", 2299);
  // Replaces the Layer_2 backdrop that farmerHome() has set.
  r.backdrop = LayerSpec::picture("Sunrays", "sunrays.png", 999, 784);
  // The group key gp_music_icon_59 appears again in the controls below, and the two must stay the
  // same for the entry to find its group.
  r.groups = {{"gp_music_icon_59", {"MUSIClabel", "music_icon"}}, {"gp_play_icon_84", {"PLAY_label", "play_icon"}}};
  // The MUSIC group listens as a whole; its icon's own listener takes the taps on the icon.
  r.controls = {
      {"play_icon", nav("page_23", Effect::SlideLeft, "newTimer_949", 1)},
      {"music_icon", nav("select", Effect::SlideDown, "newTimer_935", 1)},
      {"gp_music_icon_59", nav("select", Effect::SlideUp, "newTimer_942", 1)},
      {"More_Apps", nav("more_apps", Effect::SlideDown, "newTimer_301", 2)},
  };
  return r;
}

}  // namespace

const std::vector<HomeRecord>& homeRecords() {
  // Built once and never changed, so a reference to a record stays valid until the program ends;
  // HomePage and the scene factories rely on that.
  static const std::vector<HomeRecord> records = {standard(), rock(), rhythmAndBlues(), gospel(), hipHop()};
  return records;
}

}  // namespace singalong
