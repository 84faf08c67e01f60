#pragma once
// The audio mixer as pages use it: channels 1..32, sounds and streams, play once or looping with
// fade-in and a completion call, per-channel volume, active, stop, release.
#include "platform/audio/device.h"
#include "platform/system/trace.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace plat {

struct SoundData {
  int id = 0;
  std::string path;  // as shown in state and trace: assets- or documents-relative
  bool ok = false;   // decoded; a failed sound plays nothing
  bool stream = false;
  bool released = false;
  double durationMs = 0;
};
using Sound = std::shared_ptr<SoundData>;

struct AudioEvent {
  int channel = 0;
  bool completed = false;  // true when it played to its end, false when stopped
  Sound sound;
};

struct PlayOptions {
  int channel = 0;  // 0: the first free channel
  int loops = 0;    // 0 once, n extra repetitions, -1 for ever
  double fadeIn = 0;  // ms
  std::function<void(const AudioEvent&)> onComplete;
};

class Mixer {
 public:
  static constexpr int kChannels = 32;
  Mixer(AudioDevice& device, Trace& trace) : device_(device), trace_(trace) {}

  Sound loadSound(const std::string& path, const std::string& file) { return load(path, file, false); }
  Sound loadStream(const std::string& path, const std::string& file) { return load(path, file, true); }
  // Returns the channel played on, or 0 when nothing plays (bad sound or channel).
  int play(const Sound& s, PlayOptions o);
  // Stops a channel (0: all); each stopped play's completion runs now with completed = false.
  void stop(int channel);
  void setVolume(int channel, double v);
  double volume(int channel) const;
  bool isActive(int channel) const;
  // Stops the channels that play it, then frees it.
  void release(const Sound& s);
  // Whether the device keeps the sound decoded (see AudioDevice::setHeld); it stays loaded.
  void hold(const Sound& s, bool held);
  static double duration(const Sound& s) { return s && s->ok ? s->durationMs : 0; }
  double outputLatencyMs() const { return device_.outputLatencyMs(); }

  // Delivers the completions of plays that ended; never one started in this same frame.
  void update(double now);

  struct ChannelState {
    bool playing = false;
    Sound sound;
    int loops = 0;
    double volume = 1;
    std::uint64_t serial = 0;
    std::uint64_t startFrame = 0;
    std::function<void(const AudioEvent&)> onComplete;
  };
  const ChannelState& channel(int ch) const { return channels_[static_cast<std::size_t>(ch - 1)]; }

 private:
  Sound load(const std::string& path, const std::string& file, bool stream);
  // The channel's sound has stopped or played to its end: traced, then its completion called.
  void end(int channel, bool completed);
  static bool valid(int ch) { return ch >= 1 && ch <= kChannels; }
  ChannelState& at(int ch) { return channels_[static_cast<std::size_t>(ch - 1)]; }

  AudioDevice& device_;
  Trace& trace_;
  std::array<ChannelState, kChannels> channels_{};
  int nextId_ = 1;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t frame_ = 0;
  std::vector<std::uint64_t> finished_;
};

}  // namespace plat
