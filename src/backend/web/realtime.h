#pragma once
// The book in real time on the page's canvas: SDL's renderer on WebGL, SDL's mouse, finger and
// key events as input, one engine frame per browser frame (emscripten_set_main_loop).
#include "platform/engine.h"

#include <functional>
#include <memory>
#include <string>

namespace web {

// The devices of the real-time book that the page supplies (sound and recorder): built before
// the engine, bound to it by `bind` once the engine is there.
struct RealTimeDevices {
  std::unique_ptr<plat::AudioDevice> audio;
  std::unique_ptr<plat::Recorder> recorder;
  std::function<void(plat::Engine&)> bind;
  // The engine's time from the page's clock (ms); empty: the page's clock since the start.
  std::function<double(double pageMs)> clock;
  std::function<void()> eachFrame;  // after each engine frame (the recorder takes its samples)
};

struct RealTimeOptions {
  std::string assetsDir, documentsDir, photosDir;
  std::string language = "en";  // the book's language (plat::EngineConfig::language)
  std::function<RealTimeDevices()> makeDevices;
  // Every trace event as its JSON line (the page watches file writes and photos through it).
  std::function<void(const std::string& line)> onTrace;
  // The book changed its language (the reader chose one on the options page).
  std::function<void(const std::string& language)> onLanguage;
  // The engine asked to quit (the exit dialog's "YES"): the book is gone, the canvas stays.
  std::function<void()> onEnded;
};

using StartBook = std::function<std::shared_ptr<void>(plat::Engine&)>;
// Opens the canvas, builds the devices and the engine, starts the book and hands the frames to
// the browser; returns at once. False (logged) when SDL, the canvas or its renderer fails.
bool startRealTime(const RealTimeOptions& options, const StartBook& startBook);
// Whether the real-time book runs (it stops when the engine asks to quit).
bool realTimeRunning();
// The back key pressed and let go (the browser's back gesture); nothing when no book runs.
void pressBackKey();

}  // namespace web
