/*
 * Keeps a table of channels over an audio device and tells callers when a play ends. play() stamps
 * its channel with a fresh serial; the device reports ended plays by serial, and update() matches
 * them to channels, so a report for a play that was since stopped or replaced finds no channel and
 * is dropped. Stops and natural ends both go through end(), which frees the channel before calling
 * the completion. update() also counts the frames that play() records, so it needs one call per
 * frame.
 */
#include "platform/audio/mixer.h"

#include "platform/core/log.h"

#include <algorithm>

namespace plat {

// A failed load still returns a sound, with ok false, which play() refuses.
Sound Mixer::load(const std::string& path, const std::string& file, bool stream) {
  auto s = std::make_shared<SoundData>();
  s->id = nextId_++;
  s->path = path;
  s->stream = stream;
  std::optional<double> d;
  if (!file.empty()) d = device_.load(s->id, file, stream);
  if (d) {
    s->ok = true;
    s->durationMs = *d;
  } else {
    log("audio: cannot load \"" + path + "\"; it will play nothing");
  }
  trace_.emit("audio", {{"op", "load"}, {"sound", path}});
  return s;
}

int Mixer::play(const Sound& s, PlayOptions o) {
  if (!s || !s->ok || s->released) {
    if (s && !s->released) log("audio: \"" + s->path + "\" did not load; not played");
    return 0;
  }
  int ch = o.channel;
  if (ch == 0) {
    for (int c = 1; c <= kChannels && ch == 0; ++c)
      if (!at(c).playing) ch = c;
    if (ch == 0) return 0;
  }
  if (!valid(ch)) {
    log("audio: no channel " + std::to_string(ch));
    return 0;
  }
  // The old play ends first, because end() takes its sound and completion from the slot filled
  // below.
  if (at(ch).playing) stop(ch);
  ChannelState& c = at(ch);
  c.playing = true;
  c.sound = s;
  c.loops = o.loops;
  c.serial = nextSerial_++;
  c.startFrame = frame_;
  c.onComplete = std::move(o.onComplete);
  device_.play(ch, s->id, o.loops, o.fadeIn, c.serial);
  nlohmann::json f = {{"op", "play"}, {"ch", ch}, {"sound", s->path}, {"loops", o.loops}};
  if (o.fadeIn > 0) f["fade"] = o.fadeIn;
  trace_.emit("audio", f);
  return ch;
}

void Mixer::stop(int channel) {
  if (channel == 0) {
    for (int c = 1; c <= kChannels; ++c) stop(c);
    return;
  }
  if (!valid(channel) || !at(channel).playing) return;
  device_.halt(channel);
  end(channel, false);
}

void Mixer::end(int channel, bool completed) {
  ChannelState& c = at(channel);
  c.playing = false;
  AudioEvent e{channel, completed, c.sound};
  // Taken out before the call, so the completion finds the channel free and can start a new play
  // on it.
  auto fn = std::move(c.onComplete);
  c.onComplete = nullptr;
  c.sound = nullptr;
  trace_.emit("audio", {{"op", completed ? "complete" : "stop"}, {"ch", channel}, {"sound", e.sound ? e.sound->path : ""}});
  if (fn) guarded("audio completion", [&] { fn(e); });
}

void Mixer::setVolume(int channel, double v) {
  if (!valid(channel)) return;
  v = std::clamp(v, 0.0, 1.0);
  at(channel).volume = v;
  device_.setVolume(channel, v);
  trace_.emit("audio", {{"op", "volume"}, {"ch", channel}, {"volume", v}});
}

double Mixer::volume(int channel) const { return valid(channel) ? channels_[static_cast<std::size_t>(channel - 1)].volume : 0; }

bool Mixer::isActive(int channel) const { return valid(channel) && channels_[static_cast<std::size_t>(channel - 1)].playing; }

void Mixer::release(const Sound& s) {
  if (!s || s->released) return;
  // Channels are matched by sound object, not path, and halted before the device unloads it.
  for (int c = 1; c <= kChannels; ++c)
    if (at(c).playing && at(c).sound == s) stop(c);
  s->released = true;
  if (s->ok) device_.unload(s->id);
  trace_.emit("audio", {{"op", "release"}, {"sound", s->path}});
}

void Mixer::hold(const Sound& s, bool held) {
  if (s && s->ok && !s->released) device_.setHeld(s->id, held);
}

void Mixer::update(double now) {
  ++frame_;
  std::vector<std::uint64_t> ended;
  device_.takeFinished(now, ended);
  finished_.insert(finished_.end(), ended.begin(), ended.end());
  std::vector<std::uint64_t> later;
  for (std::uint64_t serial : finished_) {
    for (int ch = 1; ch <= kChannels; ++ch) {
      ChannelState& c = at(ch);
      if (!c.playing || c.serial != serial) continue;
      // A play made at frame 10 and reported at 11 is held back (10 + 1 >= 11) and delivered at
      // 12.
      if (c.startFrame + 1 >= frame_) {
        later.push_back(serial);  // started this frame: its end waits for the next one
        break;
      }
      end(ch, true);
      break;
    }
  }
  finished_ = std::move(later);
}

}  // namespace plat
