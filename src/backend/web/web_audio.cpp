/*
 * Passes the engine's sound calls to the farm_audio functions, and derives the engine's time from
 * the audio clock or the page's. The constructor settles whether audio is open, and no device
 * method calls out while it is not. Plays that ended come back as serials through takeFinished,
 * which joins those ended here with those farm_audio_take_finished reports.
 */
#include "backend/web/web_audio.h"

#include "platform/audio/sound_length.h"
#include "platform/core/log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

extern "C" {
int farm_audio_init(int channels);
void farm_audio_reset();
void farm_audio_load(int id, const void* bytes, int size);
void farm_audio_unload(int id);
void farm_audio_play(int channel, int id, int loops, double fadeMs, double serial);
void farm_audio_halt(int channel);
void farm_audio_volume(int channel, double volume);
int farm_audio_take_finished(double* serials, int max);
double farm_audio_held_bytes();
double farm_audio_clock_ms();
double farm_audio_output_latency();
}

namespace web {
namespace {
bool validChannel(int ch) { return ch >= 1 && ch <= WebAudioDevice::kChannels; }
}  // namespace

WebAudioDevice::WebAudioDevice() {
  open_ = farm_audio_init(kChannels) != 0;
  if (!open_) plat::log("audio: this browser has no Web Audio; the book plays silently");
}

WebAudioDevice::~WebAudioDevice() {
  if (open_) farm_audio_reset();
}

std::optional<double> WebAudioDevice::load(int id, const std::string& file, bool) {
  if (!open_) return std::nullopt;
  // Whatever the id held is let go first, even when the new file then fails to load.
  unload(id);
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto ms = plat::soundLengthMs(file, bytes.data(), bytes.size());
  if (!ms || *ms <= 0) {
    plat::log("audio: cannot read the length of " + file);
    return std::nullopt;
  }
  farm_audio_load(id, bytes.data(), static_cast<int>(bytes.size()));
  return ms;
}

void WebAudioDevice::unload(int id) {
  if (open_) farm_audio_unload(id);
}

void WebAudioDevice::play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) {
  if (!validChannel(channel)) return;
  if (!open_) {
    ended_.push_back(serial);  // nothing to play: it ends at once
    return;
  }
  // The serial crosses as a double, which holds whole numbers exactly up to 2^53, and takeFinished
  // casts it back.
  farm_audio_play(channel, id, loops, fadeMs, static_cast<double>(serial));
}

void WebAudioDevice::halt(int channel) {
  if (open_ && validChannel(channel)) farm_audio_halt(channel);
}

void WebAudioDevice::haltAll() {
  for (int ch = 1; ch <= kChannels; ++ch) halt(ch);
}

void WebAudioDevice::setVolume(int channel, double volume) {
  if (open_ && validChannel(channel)) farm_audio_volume(channel, std::clamp(volume, 0.0, 1.0));
}

void WebAudioDevice::takeFinished(double, std::vector<std::uint64_t>& serials) {
  serials.insert(serials.end(), ended_.begin(), ended_.end());
  ended_.clear();
  if (!open_) return;
  double got[kChannels];
  // Each call fills at most kChannels entries, so it is repeated until none are left.
  for (int n; (n = farm_audio_take_finished(got, kChannels)) > 0;)
    for (int i = 0; i < n; ++i) serials.push_back(static_cast<std::uint64_t>(got[i]));
}

std::size_t WebAudioDevice::heldBytes() const { return open_ ? static_cast<std::size_t>(farm_audio_held_bytes()) : 0; }

double AudioClock::audioMs() { return farm_audio_clock_ms(); }

double AudioClock::now(double pageMs) {
  const double audio = audioMs();
  const Source want = audio >= 0 ? Source::Audio : Source::Page;
  const double sourceNow = want == Source::Audio ? audio : pageMs;
  // On a change of source, time goes on from last_ and counts only what the new source adds. A
  // first call at page time 5000 gives 0, and 5100 gives 100; if audio then starts at 20, the
  // result stays 100, and audio at 36 gives 116.
  if (want != source_) {
    source_ = want;
    base_ = last_;
    origin_ = sourceNow;
  }
  // The max holds the time still if a source steps back.
  last_ = std::max(last_, base_ + (sourceNow - origin_));
  return last_;
}

double WebAudioDevice::outputLatencyMs() const { return open_ ? farm_audio_output_latency() : 0; }

}  // namespace web
