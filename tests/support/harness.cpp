/*
 * Builds a simulated engine around scratch folders and fake devices, then drives it by script
 * commands. The harness owns everything the engine refers to, so construction and teardown order
 * matter. Log lines and trace events flow through sinks into vectors that the query methods scan,
 * while time comes from the engine's own clock.
 */
#include "support/harness.h"

#include "backend/headless/simulated_engine.h"
#include "backend/headless/state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <unistd.h>
#include <fstream>

namespace testsupport {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  // The process id separates parallel test processes and the counter separates folders within one,
  // as in farm-test-812-0, then farm-test-812-1.
  path_ = (fs::temp_directory_path() / ("farm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
  // A reused process id could otherwise bring back an earlier run's files.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& rel, const std::string& content) const {
  const fs::path p = fs::path(path_) / rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

Harness::Harness(const std::string& documentsDir)
    : Harness(std::string(), font, [this](const std::string& file) -> std::optional<double> {
        // Looked up at decode time, so sounds added after construction are found; an unlisted file
        // has no duration.
        auto it = durations.find(file);
        if (it == durations.end()) return std::nullopt;
        return it->second;
      }, "en", documentsDir) {}

Harness::Harness(const std::string& assetsDir, plat::FontMetrics& textFont,
                 headless::SimulatedAudioDevice::Decoder decoder, const std::string& language,
                 const std::string& documentsDir)
    : audio(std::move(decoder)),
      photos(photosDir.path(), [this](const plat::Group& stage, const std::string& png) {
        if (onCapture) onCapture(stage);
        std::ofstream(png) << "png";
        return true;
      },
      [this] { return headless::virtualPhotoTime(engine->clock.now()); }) {
  // Installed before the engine exists, so lines logged while it is built are captured too.
  oldSink_ = plat::setLogSink([this](std::string_view line) { logs.emplace_back(line); });
  plat::EngineConfig cfg;
  cfg.assetsDir = assetsDir.empty() ? assets.path() : assetsDir;
  cfg.documentsDir = documentsDir.empty() ? documents.path() : documentsDir;
  cfg.language = language;
  engine = std::make_unique<plat::Engine>(cfg, plat::DeviceServices{textFont, audio, recorder, photos});
  // The clock belongs to the engine, so the devices can be bound only now.
  audio.bindClock(engine->clock);
  recorder.bindClock(engine->clock);
  engine->trace.setSink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
  runner = std::make_unique<headless::ScriptRunner>(
      *engine, [this](nlohmann::json& s) { if (app) app(s); }, nullptr, out);
}

Harness::~Harness() {
  // The runner refers to the engine and must go first; the old sink returns last, while logs still
  // exists.
  runner.reset();
  engine.reset();
  plat::setLogSink(oldSink_);
}

void Harness::addSound(const std::string& assetPath, double ms) {
  assets.write(assetPath);
  // The key must equal the full path the decoder is given, folder included.
  durations[assets.file(assetPath)] = ms;
}

void Harness::run(const std::string& command) {
  auto r = runner->run(command);
  EXPECT_TRUE(r.ok) << command << ": " << r.error;
}

nlohmann::json Harness::state() const { return headless::describeState(*engine, app); }

std::vector<nlohmann::json> Harness::events(const std::string& ev) const {
  std::vector<nlohmann::json> found;
  for (const auto& e : trace)
    if (e.value("ev", "") == ev) found.push_back(e);
  return found;
}

bool Harness::logged(const std::string& part) const {
  for (const auto& l : logs)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace testsupport
