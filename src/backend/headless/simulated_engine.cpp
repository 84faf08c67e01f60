#include "backend/headless/simulated_engine.h"

namespace headless {

SimulatedEngine::SimulatedEngine(const plat::EngineConfig& cfg, plat::FontMetrics& font,
                                 SimulatedAudioDevice::Decoder decoder, const std::string& photosDir,
                                 plat::PhotoFolder::Capture capture)
    : audio(std::move(decoder)),
      photos(photosDir, std::move(capture)),
      engine(cfg, plat::DeviceServices{font, audio, recorder, photos}) {
  audio.bindClock(engine.clock);
  recorder.bindClock(engine.clock);
}

}  // namespace headless
