#pragma once
// The headless mixer device: plays nothing, but every play lasts exactly as long as its decoded
// file (times its repetitions), on the logical clock.
#include "platform/audio/device.h"
#include "platform/core/clock.h"

#include <functional>
#include <map>
#include <set>

namespace headless {

class SimulatedAudioDevice : public plat::AudioDevice {
 public:
  // Returns a file's exact duration in ms, or nothing when it cannot be decoded.
  using Decoder = std::function<std::optional<double>(const std::string& file)>;
  // The clock is the engine's, which is built after its devices: bind it before the first play.
  explicit SimulatedAudioDevice(Decoder decoder) : decoder_(std::move(decoder)) {}
  void bindClock(const plat::Clock& clock) { clock_ = &clock; }

  std::optional<double> load(int id, const std::string& file, bool stream) override;
  void unload(int id) override;
  void setHeld(int id, bool held) override;
  void play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) override;
  void halt(int channel) override { playing_.erase(channel); }
  void setVolume(int, double) override {}
  void takeFinished(double now, std::vector<std::uint64_t>& serials) override;
  std::size_t heldBytes() const override;

 private:
  struct Play {
    int id;
    std::uint64_t serial;
    double end;  // infinity for endless loops
  };
  const plat::Clock* clock_ = nullptr;
  Decoder decoder_;
  std::map<int, double> durations_;
  std::map<int, std::size_t> held_;  // decoded bytes of the sounds (not streams) loaded
  std::set<int> letGo_;  // of those, the ones the desktop mixer would have freed
  std::map<int, Play> playing_;
};

}  // namespace headless
