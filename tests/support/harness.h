#pragma once
// The headless engine for tests: a fixed-width font, sounds of chosen lengths in a scratch assets
// folder, the script runner, and the trace and console captured.
#include "backend/headless/script_runner.h"
#include "backend/headless/simulated_audio.h"
#include "backend/headless/tone_recorder.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/system/photo_folder.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Text is 0.5 em wide per letter ("é" is one letter of two bytes) and 1.2 em high.
class FixedFont : public plat::FontMetrics {
 public:
  void measure(const std::string& text, double size, double& w, double& h) override {
    w = 0.5 * size * static_cast<double>(plat::utf8Letters(text).size());
    h = 1.2 * size;
  }
};

// A fresh folder under the test temp dir, removed at destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& rel) const { return path_ + "/" + rel; }
  void write(const std::string& rel, const std::string& content = "") const;

 private:
  std::string path_;
};

class Harness {
 public:
  // Scratch assets, the fixed-width font, and sounds of the lengths given to addSound; the
  // documents in a scratch folder, or in `documentsDir` (another copy's, say).
  explicit Harness(const std::string& documentsDir = {});
  // Another assets folder (the generated book) with a real font and decoder, in a language.
  Harness(const std::string& assetsDir, plat::FontMetrics& font, headless::SimulatedAudioDevice::Decoder decoder,
          const std::string& language = "en", const std::string& documentsDir = {});
  ~Harness();

  // Makes an asset file that decodes to `ms` of sound.
  void addSound(const std::string& assetPath, double ms);

  ScratchDir assets, documents, photosDir;
  FixedFont font;
  std::map<std::string, double> durations;  // by full file path
  headless::SimulatedAudioDevice audio;
  headless::ToneRecorder recorder;
  plat::PhotoFolder photos;
  std::unique_ptr<plat::Engine> engine;
  headless::AppState app;
  std::ostringstream out;
  std::unique_ptr<headless::ScriptRunner> runner;

  // Called with the stage whenever a photo is captured, before the file is written.
  std::function<void(const plat::Group&)> onCapture;

  std::vector<nlohmann::json> trace;
  std::vector<std::string> logs;

  void wait(double ms) { runner->wait(ms); }
  // Runs a script command and fails the test when it cannot be carried out.
  void run(const std::string& command);
  nlohmann::json state() const;
  // Trace events of one kind, in order.
  std::vector<nlohmann::json> events(const std::string& ev) const;
  bool logged(const std::string& part) const;

 private:
  plat::LogSink oldSink_;
};

}  // namespace testsupport
