/*
 * Imitates a mixer by bookkeeping alone. Loading records a duration and, for sounds that are not
 * streams, a decoded size; playing turns the duration into an end time on the bound clock, and
 * takeFinished later reports the plays whose time has come.
 */
#include "backend/headless/simulated_audio.h"

#include <algorithm>
#include <limits>

namespace headless {

std::optional<double> SimulatedAudioDevice::load(int id, const std::string& file, bool stream) {
  if (file.empty() || !decoder_) return std::nullopt;
  auto d = decoder_(file);
  // Without this, an id loaded again as a stream would still count the bytes of the earlier sound.
  held_.erase(id);
  if (d) {
    durations_[id] = *d;
    // What the desktop mixer would hold decoded: 44.1 kHz, 16-bit mono; a stream holds none.
    if (!stream) held_[id] = static_cast<std::size_t>(*d * 44.1) * 2;
  }
  return d;
}

void SimulatedAudioDevice::unload(int id) {
  durations_.erase(id);
  held_.erase(id);
  letGo_.erase(id);
}

// A sound that is playing on some channel is not let go, and an id with no duration is not marked
// either.
void SimulatedAudioDevice::setHeld(int id, bool held) {
  const bool plays = std::any_of(playing_.begin(), playing_.end(), [&](const auto& p) { return p.second.id == id; });
  if (held || !durations_.count(id)) letGo_.erase(id);
  else if (!plays) letGo_.insert(id);
}

std::size_t SimulatedAudioDevice::heldBytes() const {
  std::size_t n = 0;
  for (const auto& [id, bytes] : held_)
    if (!letGo_.count(id)) n += bytes;
  return n;
}

void SimulatedAudioDevice::play(int channel, int id, int loops, double, std::uint64_t serial) {
  auto it = durations_.find(id);
  if (it == durations_.end()) return;
  // loops counts repeats after the first pass: 500 ms with loops 2, started at 1000, ends at 2500.
  // A negative count never ends.
  const double end = loops < 0 ? std::numeric_limits<double>::infinity()
                               : (clock_ ? clock_->now() : 0) + it->second * (loops + 1);
  // A play already on the channel is overwritten, and its serial is not reported as finished.
  playing_[channel] = {id, serial, end};
  letGo_.erase(id);
}

void SimulatedAudioDevice::takeFinished(double now, std::vector<std::uint64_t>& serials) {
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->second.end <= now) {
      serials.push_back(it->second.serial);
      it = playing_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace headless
