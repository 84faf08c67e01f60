// The whole book on the virtual clock with its sounds also loaded into the real mixer (dummy
// driver): tours of every page, and the decoded samples the mixer holds at each page are the same
// on every tour, so nothing piles up with the pages visited.
#include "backend/headless/simulated_audio.h"
#include "backend/headless/tone_recorder.h"
#include "backend/desktop/decode.h"
#include "backend/desktop/mixer_device.h"
#include "render/text/ttf_font.h"
#include "support/test_files.h"
#include "platform/engine.h"
#include "platform/system/photo_folder.h"
#include "book/page_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Timing from the simulated device (the virtual clock), samples held by the real one.
class BothDevices : public plat::AudioDevice {
 public:
  BothDevices(headless::SimulatedAudioDevice& timing, desktop::MixerDevice& mixer) : timing_(timing), mixer_(mixer) {}
  std::optional<double> load(int id, const std::string& file, bool stream) override {
    EXPECT_TRUE(mixer_.load(id, file, stream)) << file;
    return timing_.load(id, file, stream);
  }
  void unload(int id) override {
    mixer_.unload(id);
    timing_.unload(id);
  }
  void play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) override {
    mixer_.play(channel, id, loops, fadeMs, serial);
    timing_.play(channel, id, loops, fadeMs, serial);
  }
  void halt(int channel) override {
    mixer_.halt(channel);
    timing_.halt(channel);
  }
  void setVolume(int channel, double volume) override { mixer_.setVolume(channel, volume); }
  void takeFinished(double now, std::vector<std::uint64_t>& serials) override {
    std::vector<std::uint64_t> realTime;
    mixer_.takeFinished(now, realTime);
    timing_.takeFinished(now, serials);
  }
  std::size_t heldBytes() const override { return mixer_.heldBytes(); }

 private:
  headless::SimulatedAudioDevice& timing_;
  desktop::MixerDevice& mixer_;
};

TEST(BookOnTheMixer, DecodedSoundsDoNotPileUpOverTours) {
  if (!std::filesystem::exists(std::string(FARM_ASSETS_DIR) + "/audio")) GTEST_SKIP() << "assets are not generated";
  const auto docs = render::test::freshDir("tour_docs");
  render::TtfFont font;
  desktop::MixerDevice mixer;
  ASSERT_TRUE(mixer.isOpen());
  headless::SimulatedAudioDevice timing(desktop::decodedDurationMs);
  BothDevices audio(timing, mixer);
  headless::ToneRecorder recorder;
  plat::PhotoFolder photos((docs / "photos").string(), [](const plat::Group&, const std::string&) { return true; });
  plat::EngineConfig cfg;
  cfg.assetsDir = FARM_ASSETS_DIR;
  cfg.documentsDir = docs.string();
  plat::Engine engine(cfg, plat::DeviceServices{font, audio, recorder, photos});
  timing.bindClock(engine.clock);
  recorder.bindClock(engine.clock);
  shell::Book book(engine);
  book.start(book::registerPages);

  double t = 0;
  auto wait = [&](double ms) {
    for (const double end = t + ms; t < end;) engine.frame(t = std::min(end, t + plat::Engine::kFrameMs));
  };
  std::vector<std::string> scenes;
  for (int n = 1; n <= 23; ++n) scenes.push_back(n == 5 ? "select" : "page_" + std::to_string(n));
  for (const char* s : {"more_apps", "help", "about"}) scenes.push_back(s);

  // The first tour loads what stays for the whole run (the shared animal calls); the next two
  // must hold the same at every page.
  std::map<std::string, std::size_t> held[3];
  for (auto& tour : held) {
    for (const auto& scene : scenes) {
      engine.director.gotoScene(scene);
      wait(6000);  // past the preload of the next page
      ASSERT_EQ(engine.director.current(), scene);
      tour[scene] = mixer.decodedBytes();
    }
  }
  EXPECT_GT(held[1]["page_21"], 0u);
  EXPECT_EQ(held[1], held[2]);
}

}  // namespace
