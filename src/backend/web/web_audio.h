#pragma once
// The engine's audio device on Web Audio (js/web_audio.lib.js): 32 channels, decoding by the browser.
// The browser decodes asynchronously, so a sound's length comes from its headers when it is
// loaded; a play that comes before the decoding ends starts when it does, at the offset it would
// have reached. Volumes and fades are gain changes on the audio clock.
#include "platform/audio/device.h"

namespace web {

class WebAudioDevice : public plat::AudioDevice {
 public:
  static constexpr int kChannels = 32;
  WebAudioDevice();  // without Web Audio every load fails (one console line) and nothing plays
  ~WebAudioDevice() override;  // silences every channel and lets go of the sounds
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;
  bool isOpen() const { return open_; }

  std::optional<double> load(int id, const std::string& file, bool stream) override;
  void unload(int id) override;
  void play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) override;
  void halt(int channel) override;
  void setVolume(int channel, double volume) override;
  void takeFinished(double now, std::vector<std::uint64_t>& serials) override;
  std::size_t heldBytes() const override;
  double outputLatencyMs() const override;
  void haltAll();

 private:
  bool open_ = false;
  std::vector<std::uint64_t> ended_;
};

// The engine's time in real-time mode. While the audio context runs it follows the context's
// clock, so that a sound and the timers started with it (the lyric words) keep together; before
// the first tap lets sound start, and while the context is suspended, the page's clock. It never
// goes back. Reading it marks the start of the engine's frame: a sound played during the frame
// starts as far into itself as the audio clock has moved on since (js/web_audio.lib.js).
class AudioClock {
 public:
  double now(double pageMs);  // `pageMs`: the page's own clock (performance.now)
  static double audioMs();    // the context's clock, or a negative number while it does not run

 private:
  enum class Source { None, Page, Audio };
  Source source_ = Source::None;
  double base_ = 0;    // engine time when the source last changed
  double origin_ = 0;  // that source's time then
  double last_ = 0;
};

}  // namespace web
