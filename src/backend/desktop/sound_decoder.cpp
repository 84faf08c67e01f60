/*
 * Turns a sound file into samples in the mixer's format, or gives nothing when it cannot. The
 * first bytes of the file choose the path: WAV and MP3 are read block by block through a
 * Converter, anything else goes to SDL_mixer. The block loops look at the cancel flag before each
 * block, and the Converter publishes the bytes made so far, which is how the device follows and
 * stops a decoding on another thread. Lengths can also be had from the headers alone, without
 * decoding.
 */
#include "backend/desktop/sound_decoder.h"

#include "platform/audio/wav_layout.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

namespace desktop {
namespace {

// WAV samples are little-endian, hence the LSB codes rather than the machine's own order.
SDL_AudioFormat sdlFormat(plat::WavSample sample) {
  switch (sample) {
    case plat::WavSample::Unsigned8: return AUDIO_U8;
    case plat::WavSample::Signed16: return AUDIO_S16LSB;
    case plat::WavSample::Signed32: return AUDIO_S32LSB;
    case plat::WavSample::Float32: return AUDIO_F32LSB;
  }
  return AUDIO_S16LSB;
}

// Appends blocks of one sample format to a buffer in the mixer's format.
class Converter {
 public:
  Converter(SDL_AudioFormat format, int channels, int rate, const MixerFormat& out, std::size_t expectedBytes,
            DecodeProgress* progress)
      : progress_(progress),
        inFrameBytes_(SDL_AUDIO_BITSIZE(format) / 8 * static_cast<std::size_t>(channels)),
        inRate_(rate),
        out_(out),
        silence_(format == AUDIO_U8 ? 0x80 : 0) {
    // Without a stream the formats already match, and put() copies the bytes as they are.
    if (format != out.sampleFormat || channels != out.channels || rate != out.frequency) {
      stream_.reset(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, out.sampleFormat,
                                       static_cast<Uint8>(out.channels), out.frequency));
      ok_ = stream_ != nullptr;
    }
    // One mapping of the expected size, and a little over: the resampler may give a few more.
    const double frames = static_cast<double>(expectedBytes) / static_cast<double>(inFrameBytes_);
    // One second of 16-bit mono at 22050 Hz is 44100 bytes, so 22050 frames; at 44100 Hz out that
    // makes 44100 + 1024 = 45124 frames reserved. A wrong estimate costs only a move, as tail()
    // grows the buffer.
    const double outFrames = frames * out.frequency / rate + 1024;
    ok_ = ok_ && pcm_.reserve(static_cast<std::size_t>(outFrames) * static_cast<std::size_t>(out.frameBytes));
  }

  // A failure sticks: once ok_ is false, later calls add nothing and finish() returns nothing.
  bool put(const void* data, std::size_t n) {
    if (!ok_ || n == 0) return ok_;
    inBytes_ += n;
    if (!stream_) {
      std::uint8_t* dst = pcm_.tail(n);
      ok_ = dst != nullptr;
      if (ok_) {
        std::memcpy(dst, data, n);
        pcm_.commit(n);
      }
    } else {
      ok_ = SDL_AudioStreamPut(stream_.get(), data, static_cast<int>(n)) == 0 && drain();
    }
    if (progress_) progress_->bytes = pcm_.size();
    return ok_;
  }

  // Call it once, after the last put(): it moves the buffer out.
  std::optional<PcmBuffer> finish() {
    if (ok_ && stream_) {
      // The resampler keeps back the last few frames for its filter, and its flush does not
      // always give them out: push silence after them, and cut the output at the exact length.
      const auto inFrames = static_cast<std::uint64_t>(inBytes_ / inFrameBytes_);
      const auto outRate = static_cast<std::uint64_t>(out_.frequency), inRate = static_cast<std::uint64_t>(inRate_);
      // Rounds to the nearest frame: 1000 frames from 48000 to 44100 Hz are 918.75, so 919 are
      // wanted.
      const auto want = static_cast<std::size_t>((inFrames * outRate + inRate / 2) / inRate) *
                        static_cast<std::size_t>(out_.frameBytes);
      const std::vector<std::uint8_t> silence(4096 * inFrameBytes_, silence_);
      ok_ = SDL_AudioStreamFlush(stream_.get()) == 0 && drain();
      // Each round pushes 4096 frames of silence, and the limit of 8 ends the loop if the stream
      // gives nothing more. The output then stays short, since truncate() never lengthens it.
      for (int i = 0; ok_ && pcm_.size() < want && i < 8; ++i)
        ok_ = SDL_AudioStreamPut(stream_.get(), silence.data(), static_cast<int>(silence.size())) == 0 &&
              SDL_AudioStreamFlush(stream_.get()) == 0 && drain();
      pcm_.truncate(want);
    }
    if (!ok_) return std::nullopt;
    pcm_.shrinkToFit();
    if (progress_) progress_->bytes = pcm_.size();
    return std::move(pcm_);
  }

 private:
  bool drain() {
    for (int n = SDL_AudioStreamAvailable(stream_.get()); n > 0; n = SDL_AudioStreamAvailable(stream_.get())) {
      std::uint8_t* dst = pcm_.tail(static_cast<std::size_t>(n));
      if (!dst) return false;
      const int got = SDL_AudioStreamGet(stream_.get(), dst, n);
      // Zero bytes despite some being announced ends the draining without an error; a negative
      // count is a failure.
      if (got <= 0) return got == 0;
      pcm_.commit(static_cast<std::size_t>(got));
    }
    return true;
  }

  struct FreeStream {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
  };
  std::unique_ptr<SDL_AudioStream, FreeStream> stream_;
  PcmBuffer pcm_;
  DecodeProgress* progress_;
  const std::size_t inFrameBytes_;
  const int inRate_;
  const MixerFormat out_;
  const std::uint8_t silence_;
  std::size_t inBytes_ = 0;
  bool ok_ = true;
};

bool cancelled(const DecodeProgress* p) { return p && p->cancel.load(); }

std::optional<PcmBuffer> decodeWav(const std::string& file, const MixerFormat& out, DecodeProgress* progress) {
  std::ifstream in(file, std::ios::binary);
  if (const auto w = plat::readWavLayout(in)) {
    Converter c(sdlFormat(w->sample), w->channels, w->rate, out, w->dataBytes, progress);
    // Sized in whole frames, so no full block splits a frame between two puts.
    std::vector<char> block(8192 * w->frameBytes());
    in.seekg(static_cast<std::streamoff>(w->dataOffset));
    for (std::uint64_t left = w->dataBytes; left > 0;) {
      if (cancelled(progress)) return std::nullopt;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
      // A short read fails the whole sound, unlike decodeMp3, which keeps what it has.
      if (!in.read(block.data(), static_cast<std::streamsize>(n)) || !c.put(block.data(), n)) return std::nullopt;
      left -= n;
    }
    return c.finish();
  }
  // Compressed or unusual WAVs: SDL's reader, which takes the whole file at once.
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return std::nullopt;
  Converter c(spec.format, spec.channels, spec.freq, out, len, progress);
  const bool ok = c.put(buf, len);
  // put() has copied or converted the samples, so SDL's buffer can go before finish(). This path
  // does not look at the cancel flag.
  SDL_FreeWAV(buf);
  return ok ? c.finish() : std::nullopt;
}

// Owns the handle, so each early return in openMp3 closes and deletes it.
struct Mp3 {
  mpg123_handle* handle = nullptr;
  long rate = 0;
  int channels = 0;
  off_t frames = 0;  // from the header; 0 when it does not tell
  ~Mp3() {
    if (handle) {
      mpg123_close(handle);
      mpg123_delete(handle);
    }
  }
};

// Opens an MP3 for 16-bit output at its own rate and channel count.
std::unique_ptr<Mp3> openMp3(const std::string& file) {
  static std::once_flag init;
  // Several decodings may run at once on their own threads; the library is initialised by the
  // first.
  std::call_once(init, [] { mpg123_init(); });
  auto m = std::make_unique<Mp3>();
  int err = 0, encoding = 0;
  m->handle = mpg123_new(nullptr, &err);
  if (!m->handle) return nullptr;
  // Gapless decoding drops the encoder's padding where the file's tag tells it, so a loop gets no
  // added silence there.
  mpg123_param(m->handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
  if (mpg123_open(m->handle, file.c_str()) != MPG123_OK ||
      mpg123_getformat(m->handle, &m->rate, &m->channels, &encoding) != MPG123_OK || m->rate <= 0)
    return nullptr;
  // Clears the accepted output formats, so that the one set next is the only one mpg123 may
  // deliver.
  mpg123_format_none(m->handle);
  if (mpg123_format(m->handle, m->rate, m->channels, MPG123_ENC_SIGNED_16) != MPG123_OK) return nullptr;
  // A negative result means the length is not known; it becomes 0, which decodeMp3 and
  // headerLengthMs test for.
  m->frames = std::max<off_t>(mpg123_length(m->handle), 0);
  return m;
}

std::optional<PcmBuffer> decodeMp3(const std::string& file, const MixerFormat& out, DecodeProgress* progress) {
  auto m = openMp3(file);
  if (!m) return std::nullopt;
  const std::size_t frameBytes = 2 * static_cast<std::size_t>(m->channels);
  // With no length told, starts from 1 MiB of input and lets the buffer grow.
  const std::size_t expected = m->frames > 0 ? static_cast<std::size_t>(m->frames) * frameBytes : (1u << 20);
  Converter c(AUDIO_S16SYS, m->channels, static_cast<int>(m->rate), out, expected, progress);
  std::vector<unsigned char> block(32768);
  for (std::size_t decoded = 0;;) {
    if (cancelled(progress)) return std::nullopt;
    std::size_t got = 0;
    const int rc = mpg123_read(m->handle, block.data(), block.size(), &got);
    // Stored before the return code is looked at, since a read that ends or breaks off may still
    // have delivered bytes.
    if (!c.put(block.data(), got)) return std::nullopt;
    decoded += got;
    if (rc == MPG123_DONE) break;
    // MPG123_NEW_FORMAT only announces the format and is no error; reading goes on.
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
      if (decoded == 0) return std::nullopt;
      plat::log("audio: " + file + " breaks off (" + mpg123_plain_strerror(rc) + "); it plays what decoded");
      break;
    }
  }
  return c.finish();
}

// Formats the book does not use: SDL_mixer's loader, which holds the audio lock while it decodes.
std::optional<PcmBuffer> decodeWithMixer(const std::string& file) {
  // Needs the mixer open: SDL_mixer converts to the open device's format, which is why no format
  // is passed in. It can neither be cancelled nor report progress.
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return std::nullopt;
  PcmBuffer pcm;
  std::uint8_t* dst = pcm.tail(chunk->alen);
  if (dst) {
    std::memcpy(dst, chunk->abuf, chunk->alen);
    pcm.commit(chunk->alen);
  }
  Mix_FreeChunk(chunk);
  if (!dst) return std::nullopt;
  return pcm;
}

enum class Kind { Missing, Wav, Mp3, Other };

// Goes by content, not by the file's extension. A file too short for a signature counts as Other.
Kind kindOf(const std::string& file) {
  unsigned char head[12] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Kind::Missing;
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return Kind::Wav;
  // An ID3 tag, or an MPEG audio frame's sync bits.
  if (in.gcount() >= 3 && (std::memcmp(head, "ID3", 3) == 0 || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0)))
    return Kind::Mp3;
  return Kind::Other;
}

}  // namespace

std::optional<PcmBuffer> decodeSound(const std::string& file, const MixerFormat& out, DecodeProgress* progress) {
  // A default MixerFormat, which openMixerFormat() returns when no mixer is open, stops here.
  if (out.frequency <= 0 || out.frameBytes <= 0) return std::nullopt;
  switch (kindOf(file)) {
    case Kind::Missing: return std::nullopt;
    case Kind::Wav: return decodeWav(file, out, progress);
    case Kind::Mp3: return decodeMp3(file, out, progress);
    case Kind::Other: return decodeWithMixer(file);
  }
  return std::nullopt;
}

// Nothing returned means the length is unknown, not that the file is unusable: load() then decodes
// the sound at once and measures the result.
std::optional<double> headerLengthMs(const std::string& file) {
  const Kind kind = kindOf(file);
  if (kind == Kind::Wav) {
    std::ifstream in(file, std::ios::binary);
    const auto w = plat::readWavLayout(in);
    if (!w || w->dataBytes == 0) return std::nullopt;
    return w->lengthMs();
  }
  if (kind != Kind::Mp3) return std::nullopt;
  auto m = openMp3(file);
  if (!m || m->frames <= 0) return std::nullopt;
  // Frames count once for all channels: 441000 at 44100 Hz are 10000 ms, mono or stereo.
  return 1000.0 * static_cast<double>(m->frames) / static_cast<double>(m->rate);
}

}  // namespace desktop
