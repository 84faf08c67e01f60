#pragma once
// The engine: one of each platform service, wired together, stepped one frame at a time.
// Each frame: everything due up to the frame time (timers, transition and tween ends) in due
// order, the steps of the transitions and tweens still running, audio completions, the scene
// change, then the safe point at which removed objects are destroyed. Input is delivered by the
// backend before it.
#include "platform/anim/transitions.h"
#include "platform/display/canvas.h"
#include "platform/anim/tweens.h"
#include "platform/audio/mixer.h"
#include "platform/core/clock.h"
#include "platform/core/scheduler.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "platform/scene/director.h"
#include "platform/system/assets.h"
#include "platform/system/devices.h"
#include "platform/system/dialogs.h"
#include "platform/system/documents.h"
#include "platform/system/memory_use.h"
#include "platform/system/trace.h"

#include <functional>
#include <string>

namespace plat {

struct EngineConfig {
  std::string assetsDir;
  std::string documentsDir;
  int screenW = 1024, screenH = 768;
  std::string model = "desktop";
  // The language the book starts in ("en", "es", "fr", "de"): the asset lookup reads that
  // language's folder first and the pages take their words from it. A backend sets it from the
  // reader's locale (plat::languageOfLocale) or an override; a choice the reader made in the book
  // replaces it at start (Engine::setLanguage).
  std::string language = "en";
};

struct DeviceServices {
  FontMetrics& font;
  AudioDevice& audio;
  Recorder& recorder;
  PhotoLibrary& photos;
};

class Engine {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  Engine(const EngineConfig& cfg, DeviceServices dev);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Steps everything up to logical time `t` (ms since start).
  void frame(double t);

  // Ending the app: recorded, traced and reported to the backend's handler.
  void requestQuit();
  bool quitRequested() const { return quit_; }

  // Saves a picture of the canvas to the photo library and traces the outcome; returns where.
  std::optional<std::string> savePhoto(std::string_view title);

  // The book's language now: the config's until the book changes it.
  const std::string& language() const { return assets.language(); }
  // Files and words are looked up in `code` (one of kLanguages) from now on; traced as
  // `language` and reported to onLanguage when it changes.
  void setLanguage(const std::string& code);
  std::function<void(const std::string&)> onLanguage;
  std::function<void()> onQuit;
  // What the backend's drawing holds (textures, layers, text); none when unset. With the audio
  // device's decoded sound it makes the `memory` event traced at every shown scene.
  std::function<MemoryUse()> drawMemory;
  MemoryUse memoryUse() const;

  const EngineConfig config;
  Clock clock;
  Trace trace{clock};
  Scheduler timers{clock};
  Transitions transitions{clock};
  Tweens tweens{clock};
  Group stage;         // root: the scenes' layer, then the dialogs' layer
  Group& scenes;
  Group& overlay;
  Assets assets;
  Display display;
  Documents documents;
  Mixer audio;
  Dialogs dialogs;
  Director director;
  Input input;
  Gesture gesture{input};
  Recorder& recorder;
  PhotoLibrary& photos;

 private:
  static Group& addLayer(Group& stage);
  void runDue(double t);
  AudioDevice& audioDevice_;
  bool quit_ = false;
};

}  // namespace plat
