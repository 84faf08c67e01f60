/*
 * Wires the simulated devices to an engine and dates photos by its virtual clock.
 */
#include "backend/headless/simulated_engine.h"

#include <ctime>

namespace headless {

std::tm virtualPhotoTime(double nowMs) {
  constexpr std::time_t kVirtualEpoch = 946'684'800;  // 2000-01-01 00:00:00 UTC
  // Whole seconds only: 1999 ms gives one second past the epoch.
  const std::time_t t = kVirtualEpoch + static_cast<std::time_t>(nowMs / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

SimulatedEngine::SimulatedEngine(const plat::EngineConfig& cfg, plat::FontMetrics& font,
                                 SimulatedAudioDevice::Decoder decoder, const std::string& photosDir,
                                 plat::PhotoFolder::Capture capture)
    : audio(std::move(decoder)),
      photos(photosDir, std::move(capture),
             [this] { return virtualPhotoTime(engine.clock.now()); }),
      engine(cfg, plat::DeviceServices{font, audio, recorder, photos}) {
  // Bound here because the engine's clock exists only once the members are built.
  audio.bindClock(engine.clock);
  recorder.bindClock(engine.clock);
}

}  // namespace headless
