#pragma once
// The whole book on the headless backend with the generated assets, the real font and decoder.
#include "backend/headless/script_runner.h"
#include "backend/headless/simulated_audio.h"
#include "backend/headless/tone_recorder.h"
#include "backend/sdl/decode.h"
#include "backend/sdl/ttf_font.h"
#include "platform/core/log.h"
#include "platform/system/photo_folder.h"
#include "shell/book.h"
#include "support/harness.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace testsupport {

inline bool assetsGenerated() { return std::filesystem::exists(std::string(FARM_ASSETS_DIR) + "/images"); }

class RealBook {
 public:
  RealBook()
      : audio(sdlb::decodedDurationMs),
        photos(documents.file("Photos"), [](const plat::Group&, const std::string& png) {
          std::ofstream(png) << "png";
          return true;
        }) {
    oldSink_ = plat::setLogSink([this](std::string_view line) { logs.emplace_back(line); });
    plat::EngineConfig cfg;
    cfg.assetsDir = FARM_ASSETS_DIR;
    cfg.documentsDir = documents.path();
    engine = std::make_unique<plat::Engine>(cfg, plat::DeviceServices{font, audio, recorder, photos});
    audio.bindClock(engine->clock);
    recorder.bindClock(engine->clock);
    engine->trace.setSink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
    book = std::make_unique<book::Book>(*engine);
    runner = std::make_unique<headless::ScriptRunner>(
        *engine, [this](nlohmann::json& s) { book->describe(s); }, nullptr, out);
    book->start();
    runner->wait(0);
  }
  ~RealBook() {
    runner.reset();
    book.reset();
    engine.reset();
    plat::setLogSink(oldSink_);
  }

  ScratchDir documents;
  sdlb::TtfFont font;
  headless::SimulatedAudioDevice audio;
  headless::ToneRecorder recorder;
  plat::PhotoFolder photos;
  std::unique_ptr<plat::Engine> engine;
  std::unique_ptr<book::Book> book;
  std::ostringstream out;
  std::unique_ptr<headless::ScriptRunner> runner;
  std::vector<std::string> logs;
  std::vector<nlohmann::json> trace;

 private:
  plat::LogSink oldSink_;
};

}  // namespace testsupport
