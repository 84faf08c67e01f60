#pragma once
// Runs the book with no window and no audio device, on a virtual clock moved by the script.
#include "backend/headless/script_runner.h"
#include "backend/headless/simulated_audio.h"

#include <functional>
#include <memory>
#include <string>

namespace headless {

struct HeadlessOptions {
  plat::EngineConfig engine;
  std::string script;  // a file, "-" for stdin, or empty: run 10 s of virtual time
  std::string traceFile;
  std::string photosDir;
};

// What the host supplies: the font, the decoder that gives sounds their lengths, and the
// renderer behind screenshots and photos.
struct HeadlessDevices {
  plat::FontMetrics& font;
  SimulatedAudioDevice::Decoder decoder;
  ScriptRunner::Capture capture;
};

// What starting the book gives back: whatever must die before the engine, and its part of the state.
struct StartedBook {
  std::shared_ptr<void> owner;
  AppState state;
};

// Builds the engine, starts the book and runs the script. Returns the process exit code.
int runHeadless(const HeadlessOptions& opts, HeadlessDevices dev,
                const std::function<StartedBook(plat::Engine&)>& startBook);

}  // namespace headless
