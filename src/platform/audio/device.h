#pragma once
// What a backend's mixer provides. The engine's Mixer keeps the channel table and the rules; the
// device only decodes and plays. Everything is called on the main thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Decodes (sound) or opens (stream) a file; returns its duration in ms, or nothing on failure.
  virtual std::optional<double> load(int id, const std::string& file, bool stream) = 0;
  virtual void unload(int id) = 0;
  // Whether a loaded sound is kept decoded. One let go may free its samples; held again, it is
  // decoded again in the background, and a play before that waits for its decoding.
  virtual void setHeld(int, bool) {}
  // loops: 0 once, n extra repetitions, -1 for ever. `serial` names this play in finish reports.
  virtual void play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) = 0;
  virtual void halt(int channel) = 0;  // reports nothing for the halted play
  virtual void setVolume(int channel, double volume) = 0;
  // Plays that ended on their own since the last call, as of logical time `now`.
  virtual void takeFinished(double now, std::vector<std::uint64_t>& serials) = 0;
  // How long a mixed sound takes to be heard, as the device tells it.
  virtual double outputLatencyMs() const { return 0; }
  // Bytes of decoded sound the device holds now (for the memory trace).
  virtual std::size_t heldBytes() const { return 0; }
};

// A device that plays nothing and reports nothing; for tools and tests that need no sound.
class NullAudioDevice : public AudioDevice {
 public:
  std::optional<double> load(int, const std::string&, bool) override { return 0.0; }
  void unload(int) override {}
  void play(int, int, int, double, std::uint64_t) override {}
  void halt(int) override {}
  void setVolume(int, double) override {}
  void takeFinished(double, std::vector<std::uint64_t>&) override {}
};

}  // namespace plat
