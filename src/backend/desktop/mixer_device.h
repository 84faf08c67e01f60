#pragma once
// The engine's audio device on SDL_mixer: 32 channels, every sound decoded into memory (streams
// too, so each plays on its own channel with its own volume). A stream's length comes from its
// header at once and the decoding runs on a worker thread, so loading a long verse (while a page
// plays) does not hold up frames; a play waits for it only if it comes before the decoding ends.
// Decoding and freeing never take SDL's audio lock (see sound_decoder.h): the mixer only ever
// waits for short calls (play, halt), so a load makes no gap in the output.
// SDL_mixer reports finished channels on its audio thread; they are queued here and handed over
// on the main thread.
// The device keeps the book's clock (clock()): the position being heard, from the blocks mixed.
// A play starts as far into its sound as that clock will have gone past the play's logical time
// when its first block is heard, so a sound and the timers started with it keep together.
// A device that is removed or stops mixing is replaced by the dummy driver (silent, its clock
// going on) and the configured device is tried again every few seconds and when one is added;
// every channel goes on at the place it would have reached.
#include "backend/desktop/mixer_session.h"
#include "backend/desktop/pcm_buffer.h"
#include "backend/desktop/sound_decoder.h"
#include "platform/audio/device.h"
#include "platform/audio/played_clock.h"
#include "platform/core/clock.h"

#include <SDL_events.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace desktop {

class MixerDevice : public plat::AudioDevice {
 public:
  static constexpr int kChannels = 32;
  // 5.8 ms at 44.1 kHz: a tap's sound starts within that of the tap. Where the mixer's thread
  // does not keep up with it (a block comes late, bench/audio_latency.cpp counts them), the device
  // is opened again with blocks twice as long, up to kWidestFrames, every channel at its place.
  static constexpr int kBufferFrames = 256;
  static constexpr int kWidestFrames = 512;
  static constexpr double kRetryMs = 3000;
  // Opens the sound device with blocks of `bufferFrames`, lengthened up to `widestFrames`; without
  // a device, SDL's dummy driver (silent, same timing).
  explicit MixerDevice(int bufferFrames = kBufferFrames, int widestFrames = kWidestFrames);
  int bufferFrames() const { return bufferFrames_; }
  ~MixerDevice() override;
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  bool isOpen() const { return open_; }
  // The engine's clock, for the logical time of each play; without it, the clock's last reading.
  void bindClock(const plat::Clock& engineClock) { engineClock_ = &engineClock; }
  plat::PlayedClock& clock() { return clock_; }
  // Device events from the window's queue: a removed output device, an added one.
  void handle(const SDL_Event& e);
  const MixerFormat& format() const { return format_; }
  std::size_t decodedBytes();  // heldBytes once the running decodings have ended

  std::optional<double> load(int id, const std::string& file, bool stream) override;
  void unload(int id) override;
  // A sound let go frees its samples unless a channel plays it; held again, it is decoded again.
  void setHeld(int id, bool held) override;
  void play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) override;
  void halt(int channel) override;
  void setVolume(int channel, double volume) override;
  void takeFinished(double now, std::vector<std::uint64_t>& serials) override;
  // Decoded samples of loaded sounds, and what running decodings have made so far.
  std::size_t heldBytes() const override;
  // SDL tells no latency: the blocks the driver holds beyond the one it plays.
  double outputLatencyMs() const override { return latencyMs_; }
  void haltAll();

 private:
  static void channelFinished(int mixChannel);  // audio thread: records, never calls the mixer
  static void blockMixed(int, void* stream, int bytes, void* self);  // audio thread: to the clock
  void report(std::uint64_t serial);  // any thread
  void applyVolume(int ch, double fadeShare);
  void stepFades();
  bool openDevice(MixerDriver driver);
  void closeDevice();  // channels playing are kept to go on on the next device
  void lose(const char* why);
  void goSilent();  // on the dummy driver, the configured one tried again in a while
  void tryConfigured();
  void watchDevice();
  void start(int channel);

  int bufferFrames_, widestFrames_;
  long long lateSeen_ = 0;  // late blocks the block length has answered
  bool open_ = false;
  double latencyMs_ = 0;
  MixerFormat format_;
  struct Loaded {
    std::string file;
    bool letGo = false;  // its samples freed until it is held or played again
    PcmBuffer pcm;
    Mix_Chunk chunk{};  // plays `pcm`; ours, so SDL_mixer never frees it
    // Streams until their decoding has been collected.
    std::shared_ptr<DecodeProgress> progress;
    std::future<std::optional<PcmBuffer>> decoding;
  };
  static Mix_Chunk* ready(Loaded& l);  // waits for the decoding if it still runs; null if none
  void decodeInBackground(Loaded& l) const;
  bool playing(int id) const;
  static void adopt(Loaded& l, std::optional<PcmBuffer> pcm);
  std::map<int, Loaded> chunks_;
  std::array<std::atomic<std::uint64_t>, kChannels> serial_{};  // play on each channel, 0 = none
  // What each channel plays: enough to start it again at its place on another device.
  struct Voice {
    int id = 0;
    int loops = 0;
    double fromMs = 0;  // logical time at which its first frame is heard
    std::uint64_t serial = 0;
    bool moving = false;  // to start again once the next device is followed
    Mix_Chunk chunk{};  // the sound from where it starts; SDL_mixer loops the sound from its start
  };
  std::array<Voice, kChannels> voices_{};
  const plat::Clock* engineClock_ = nullptr;
  plat::PlayedClock clock_;
  bool everOpened_ = false;
  bool lost_ = false;  // the configured device is gone: silent on the dummy driver, tried again
  double nextTry_ = 0;
  std::array<double, kChannels> volume_{};
  struct Fade {
    bool on = false;
    Uint64 start = 0;
    double ms = 0;
  };
  std::array<Fade, kChannels> fades_{};
  std::mutex finishedMutex_;
  std::vector<std::uint64_t> finished_;
};

}  // namespace desktop
