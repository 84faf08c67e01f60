#include "backend/desktop/mixer_device.h"

#include "backend/desktop/play_place.h"
#include "platform/core/log.h"
#include "render/loop/real_time_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
std::atomic<MixerDevice*> active{nullptr};
bool validChannel(int ch) { return ch >= 1 && ch <= MixerDevice::kChannels; }
}  // namespace

MixerDevice::MixerDevice(int bufferFrames, int widestFrames) : bufferFrames_(bufferFrames), widestFrames_(widestFrames) {
  volume_.fill(1.0);
  open_ = ensureMixerOpen(false, bufferFrames_) && openDevice(MixerDriver::Configured);
}

MixerDevice::~MixerDevice() {
  if (!open_) return;
  if (const long long late = clock_.lateBlocks())
    plat::log("audio: " + std::to_string(late) + " of " + std::to_string(clock_.blocksMixed()) +
              " blocks mixed late (a sound card would have run dry)");
  Mix_ChannelFinished(nullptr);
  active = nullptr;
  Mix_HaltChannel(-1);
  for (auto& [id, l] : chunks_)
    if (l.progress) l.progress->cancel = true;
  chunks_.clear();  // waits for the cancelled decodings, then frees
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerDevice::openDevice(MixerDriver driver) {
  // The first opening is ensureMixerOpen's (with its fallback and console line); later ones keep
  // the format the sounds are decoded in.
  if (everOpened_ && !openMixerOn(driver, bufferFrames_, true)) return false;
  everOpened_ = true;
  format_ = openMixerFormat();
  Mix_AllocateChannels(kChannels);
  active = this;
  Mix_ChannelFinished(&MixerDevice::channelFinished);
  Mix_RegisterEffect(MIX_CHANNEL_POST, &MixerDevice::blockMixed, nullptr, this);
  // What the driver holds beyond the block it plays: the disk and dummy drivers take each block
  // as it is mixed; a sound card's driver plays it after the one before (SDL tells no more).
  const char* name = SDL_GetCurrentAudioDriver();
  const std::string drv = name ? name : "";
  const int latencyBlocks = drv == "disk" || drv == "dummy" ? 0 : 1;
  clock_.deviceOpened(format_.frequency, latencyBlocks);
  latencyMs_ = format_.frequency > 0 ? 1000.0 * latencyBlocks * kBufferFrames / format_.frequency : 0;
  return true;
}

void MixerDevice::blockMixed(int, void*, int bytes, void* self) {
  auto* dev = static_cast<MixerDevice*>(self);
  if (dev->format_.frameBytes > 0) dev->clock_.mixed(render::RealTimeLoop::wallMs(), bytes / dev->format_.frameBytes);
}

void MixerDevice::closeDevice() {
  for (int ch = 1; ch <= kChannels; ++ch) {
    Voice& v = voices_[static_cast<std::size_t>(ch - 1)];
    // A play that ended meanwhile was reported by the audio thread, which took its serial.
    if (const std::uint64_t s = serial_[static_cast<std::size_t>(ch - 1)].exchange(0)) {
      v.serial = s;
      v.moving = true;
    }
  }
  Mix_ChannelFinished(nullptr);
  active = nullptr;
  Mix_HaltChannel(-1);
  clock_.deviceClosed();
  closeMixer();
  open_ = false;
}

void MixerDevice::lose(const char* why) {
  plat::log(std::string("audio: the sound device ") + why +
            "; the book goes on silent and tries it again every few seconds");
  closeDevice();
  goSilent();
}

void MixerDevice::goSilent() {
  open_ = openDevice(MixerDriver::Dummy);
  lost_ = true;
  nextTry_ = render::RealTimeLoop::wallMs() + kRetryMs;
}

void MixerDevice::tryConfigured() {
  closeDevice();
  if ((open_ = openDevice(MixerDriver::Configured))) {
    const char* name = SDL_GetCurrentAudioDriver();
    if (lost_) plat::log(std::string("audio: sound is back (") + (name ? name : "?") + " driver)");
    lost_ = false;
    return;
  }
  if (!lost_) plat::log("audio: the sound device did not open again; the book goes on silent and tries it again every few seconds");
  goSilent();
}

void MixerDevice::handle(const SDL_Event& e) {
  if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture && open_ && !lost_ && e.adevice.which == mixerDeviceId())
    lose("was removed");
  else if (e.type == SDL_AUDIODEVICEADDED && !e.adevice.iscapture && lost_)
    tryConfigured();
}

void MixerDevice::watchDevice() {
  if (open_ && !lost_ && clock_.deviceSilent()) lose("stopped playing");
  if (open_ && !lost_ && bufferFrames_ < widestFrames_ && clock_.lateBlocks() > lateSeen_) {
    plat::log("audio: a block of " + std::to_string(bufferFrames_) + " frames came late; the device goes on with " +
              std::to_string(bufferFrames_ * 2));
    bufferFrames_ *= 2;
    tryConfigured();
  }
  lateSeen_ = clock_.lateBlocks();
  if (lost_ && render::RealTimeLoop::wallMs() >= nextTry_) tryConfigured();
  // Channels of the device before go on once the clock follows the new one.
  if (!clock_.followsDevice()) return;
  for (int ch = 1; ch <= kChannels; ++ch) {
    Voice& v = voices_[static_cast<std::size_t>(ch - 1)];
    if (!v.moving) continue;
    v.moving = false;
    start(ch);
  }
}

void MixerDevice::channelFinished(int mixChannel) {
  MixerDevice* self = active.load();
  if (!self || mixChannel < 0 || mixChannel >= kChannels) return;
  // A halt or a new play on the channel cleared the serial first: nothing to report then.
  const std::uint64_t s = self->serial_[static_cast<std::size_t>(mixChannel)].exchange(0);
  if (s != 0) self->report(s);
}

void MixerDevice::report(std::uint64_t serial) {
  std::lock_guard<std::mutex> lock(finishedMutex_);
  finished_.push_back(serial);
}

void MixerDevice::adopt(Loaded& l, std::optional<PcmBuffer> pcm) {
  l.pcm = pcm ? std::move(*pcm) : PcmBuffer{};
  l.chunk = Mix_Chunk{0, l.pcm.data(), static_cast<Uint32>(l.pcm.size()), MIX_MAX_VOLUME};
}

Mix_Chunk* MixerDevice::ready(Loaded& l) {
  if (l.decoding.valid()) {
    const bool cancelled = l.progress->cancel;
    adopt(l, l.decoding.get());
    l.progress.reset();
    if (!l.chunk.abuf && !cancelled) plat::log("audio: a stream could not be decoded; it plays nothing");
  }
  return l.chunk.abuf ? &l.chunk : nullptr;
}

std::size_t MixerDevice::heldBytes() const {
  std::size_t n = 0;
  for (const auto& [id, l] : chunks_) n += l.progress ? l.progress->bytes.load() : l.pcm.size();
  return n;
}

std::size_t MixerDevice::decodedBytes() {
  for (auto& [id, l] : chunks_) ready(l);
  return heldBytes();
}

std::optional<double> MixerDevice::load(int id, const std::string& file, bool stream) {
  if (!open_) return std::nullopt;
  unload(id);
  if (stream) {
    // The headers tell the length (exact for WAV, and MP3 with its encoder tag); the decoding
    // runs on a worker.
    if (const auto ms = headerLengthMs(file)) {
      Loaded& l = chunks_[id];
      l.file = file;
      decodeInBackground(l);
      return *ms;
    }
  }
  auto pcm = decodeSound(file, format_);
  if (!pcm || pcm->size() == 0) {
    plat::log("audio: cannot decode " + file);
    return std::nullopt;
  }
  Loaded& l = chunks_[id];
  l.file = file;
  adopt(l, std::move(pcm));
  return mixerBytesToMs(format_, l.chunk.alen);
}

void MixerDevice::decodeInBackground(Loaded& l) const {
  l.progress = std::make_shared<DecodeProgress>();
  l.decoding = std::async(std::launch::async,
                          [file = l.file, fmt = format_, p = l.progress] { return decodeSound(file, fmt, p.get()); });
}

bool MixerDevice::playing(int id) const {
  for (int ch = 1; ch <= kChannels; ++ch) {
    const Voice& v = voices_[static_cast<std::size_t>(ch - 1)];
    if (v.id == id && (v.moving || (open_ && Mix_Playing(ch - 1)))) return true;
  }
  return false;
}

void MixerDevice::setHeld(int id, bool held) {
  auto it = chunks_.find(id);
  if (!open_ || it == chunks_.end()) return;
  Loaded& l = it->second;
  if (held) {
    if (!l.letGo) return;
    l.letGo = false;
    decodeInBackground(l);
    return;
  }
  if (l.letGo) return;
  if (l.progress) l.progress->cancel = true;  // a decoding still running gives up at its next block
  if (ready(l) && playing(id)) return;
  l.letGo = true;
  adopt(l, std::nullopt);
}

void MixerDevice::unload(int id) {
  auto it = chunks_.find(id);
  if (it == chunks_.end()) return;
  Loaded& l = it->second;
  if (l.progress) l.progress->cancel = true;  // a decoding still running gives up at its next block
  if (ready(l)) {
    // Never free samples that a channel still plays: silence those channels first. The halt is
    // the only call here that takes the audio lock; the samples are freed after it.
    for (int ch = 1; ch <= kChannels; ++ch) {
      const Voice& v = voices_[static_cast<std::size_t>(ch - 1)];
      if (v.id == id && (v.moving || Mix_Playing(ch - 1))) halt(ch);
    }
  }
  chunks_.erase(it);
}

void MixerDevice::play(int channel, int id, int loops, double fadeMs, std::uint64_t serial) {
  if (!validChannel(channel)) return;
  const auto i = static_cast<std::size_t>(channel - 1);
  auto it = chunks_.find(id);
  if (open_ && it != chunks_.end() && it->second.letGo) {  // played though let go: decoded now
    it->second.letGo = false;
    decodeInBackground(it->second);
  }
  Mix_Chunk* chunk = open_ && it != chunks_.end() ? ready(it->second) : nullptr;
  if (!chunk) {
    report(serial);  // nothing to play (or its decoding failed): it ends at once
    return;
  }
  fades_[i] = fadeMs > 0 ? Fade{true, SDL_GetTicks64(), fadeMs} : Fade{};
  applyVolume(channel, fadeMs > 0 ? 0 : 1);
  voices_[i] = Voice{id, loops, engineClock_ ? engineClock_->now() : clock_.now(render::RealTimeLoop::wallMs()), serial};
  start(channel);
}

void MixerDevice::start(int channel) {
  const auto i = static_cast<std::size_t>(channel - 1);
  Voice& v = voices_[i];
  auto it = chunks_.find(v.id);
  Mix_Chunk* whole = open_ && it != chunks_.end() ? ready(it->second) : nullptr;
  if (!whole) {
    report(v.serial);
    return;
  }
  const std::uint64_t serial = v.serial;
  // Under the device's lock no block is mixed between reading where the next one is heard and
  // the play, which starts in that block.
  const SDL_AudioDeviceID device = mixerDeviceId();
  if (device) SDL_LockAudioDevice(device);
  const PlayPlace place = playPlace(clock_.nextBlockHeardAt(), v.fromMs, format_.frequency,
                                    whole->alen / static_cast<unsigned>(format_.frameBytes), v.loops);
  if (place.over) {  // over by the time it would be heard
    if (device) SDL_UnlockAudioDevice(device);
    report(serial);
    return;
  }
  const auto skipBytes = static_cast<Uint32>(place.skipFrames * format_.frameBytes);
  v.chunk = Mix_Chunk{0, whole->abuf + skipBytes, whole->alen - skipBytes, MIX_MAX_VOLUME};
  // The old sound's "finished", reported inside Mix_PlayChannel, finds no serial. The serial is
  // set once the play has begun; a sound so short that it ended before that is reported here,
  // exactly once whichever side takes the serial.
  serial_[i] = 0;
  const int got = Mix_PlayChannel(channel - 1, &v.chunk, place.loopsLeft);
  v.chunk = *whole;  // its next passes play the whole sound
  if (got >= 0) {
    serial_[i] = serial;
    if (!Mix_Playing(channel - 1) && serial_[i].exchange(0) == serial) report(serial);
  }
  if (device) SDL_UnlockAudioDevice(device);
  if (got < 0) {
    plat::log(std::string("audio: cannot play on channel ") + std::to_string(channel) + ": " + Mix_GetError());
    report(serial);
  }
}

void MixerDevice::halt(int channel) {
  if (!validChannel(channel)) return;
  const auto i = static_cast<std::size_t>(channel - 1);
  voices_[i].moving = false;
  if (!open_) return;
  serial_[i] = 0;  // the halt's own "finished" report then names nothing
  Mix_HaltChannel(channel - 1);
  fades_[i] = {};
}

void MixerDevice::haltAll() {
  for (int ch = 1; ch <= kChannels; ++ch) halt(ch);
}

void MixerDevice::applyVolume(int ch, double fadeShare) {
  const double v = volume_[static_cast<std::size_t>(ch - 1)] * std::clamp(fadeShare, 0.0, 1.0);
  if (open_) Mix_Volume(ch - 1, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerDevice::setVolume(int channel, double volume) {
  if (!validChannel(channel)) return;
  const auto i = static_cast<std::size_t>(channel - 1);
  volume_[i] = std::clamp(volume, 0.0, 1.0);
  const Fade& f = fades_[i];
  applyVolume(channel, f.on ? static_cast<double>(SDL_GetTicks64() - f.start) / f.ms : 1);
}

void MixerDevice::stepFades() {
  // Fades are ramped here rather than by SDL_mixer, whose fade would overwrite a volume set
  // during it.
  const Uint64 now = SDL_GetTicks64();
  for (int ch = 1; ch <= kChannels; ++ch) {
    Fade& f = fades_[static_cast<std::size_t>(ch - 1)];
    if (!f.on) continue;
    const double share = static_cast<double>(now - f.start) / f.ms;
    if (share >= 1) f.on = false;
    applyVolume(ch, share);
  }
}

void MixerDevice::takeFinished(double, std::vector<std::uint64_t>& serials) {
  watchDevice();
  stepFades();
  std::lock_guard<std::mutex> lock(finishedMutex_);
  serials.insert(serials.end(), finished_.begin(), finished_.end());
  finished_.clear();
}

}  // namespace desktop
