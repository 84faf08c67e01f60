#include "backend/web/page_devices.h"

#include "backend/headless/simulated_audio.h"
#include "backend/web/no_recorder.h"
#include "backend/web/sound_lengths.h"

namespace webb {

RealTimeDevices pageDevices(const std::string& assetsDir, const std::string& soundTable) {
  auto audio = std::make_unique<headless::SimulatedAudioDevice>(SoundLengths(soundTable, assetsDir));
  auto* raw = audio.get();
  return {std::move(audio), std::make_unique<NoRecorder>(), [raw](plat::Engine& e) { raw->bindClock(e.clock); }};
}

}  // namespace webb
