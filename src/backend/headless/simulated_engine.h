#pragma once
// The engine on the headless devices: sounds that last their decoded length, a recorder that
// writes a tone, and a photo folder; their clocks bound to the engine's.
#include "backend/headless/simulated_audio.h"
#include "backend/headless/tone_recorder.h"
#include "platform/engine.h"
#include "platform/system/photo_folder.h"

namespace headless {

// When a photo taken at `nowMs` on the virtual clock is said to be taken: as if the run began at
// 2000-01-01 00:00:00, so a script's photo names repeat from run to run and machine to machine.
std::tm virtualPhotoTime(double nowMs);

struct SimulatedEngine {
  SimulatedEngine(const plat::EngineConfig& cfg, plat::FontMetrics& font, SimulatedAudioDevice::Decoder decoder,
                  const std::string& photosDir, plat::PhotoFolder::Capture capture);

  SimulatedAudioDevice audio;
  ToneRecorder recorder;
  plat::PhotoFolder photos;
  plat::Engine engine;  // last: built on the devices above
};

}  // namespace headless
