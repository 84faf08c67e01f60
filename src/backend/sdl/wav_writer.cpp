/*
 * Records 16-bit PCM sound into a WAV file that gets its target name only when complete. open
 * starts a temporary file with a header for zero bytes of sound, write appends and counts, and
 * finish rewrites the header with the real length before renaming. A failed write is remembered in
 * failed_, so later writes are refused and finish discards the file.
 */
#include "backend/sdl/wav_writer.h"

#include "platform/core/log.h"

#include <unistd.h>

#include <array>

namespace sdlb {
namespace {

// Stores the lowest byte first: 44100 (0xAC44) in two bytes becomes 44 AC.
void le(std::array<std::uint8_t, 44>& h, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) h[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::array<std::uint8_t, 44> header(int rate, int channels, std::uint32_t data) {
  std::array<std::uint8_t, 44> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
  le(h, 4, 36 + data, 4);
  le(h, 16, 16, 4);  // fmt chunk size
  le(h, 20, 1, 2);   // PCM
  le(h, 22, static_cast<std::uint32_t>(channels), 2);
  le(h, 24, static_cast<std::uint32_t>(rate), 4);
  le(h, 28, static_cast<std::uint32_t>(rate * channels * 2), 4);
  le(h, 32, static_cast<std::uint32_t>(channels * 2), 2);
  le(h, 34, 16, 2);
  h[36] = 'd';
  h[37] = 'a';
  h[38] = 't';
  h[39] = 'a';
  le(h, 40, data, 4);
  return h;
}

}  // namespace

WavWriter::~WavWriter() { abandon(); }

bool WavWriter::open(const std::string& target, int rate, int channels) {
  abandon();
  target_ = target;
  temp_ = target + ".part";
  data_ = 0;
  failed_ = false;
  file_ = std::fopen(temp_.c_str(), "w+b");
  if (!file_) {
    plat::log("recorder: cannot write " + temp_);
    return false;
  }
  const auto h = header(rate, channels, 0);
  failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  rate_ = rate;
  channels_ = channels;
  return !failed_;
}

// Bytes go out unconverted, so samples must already match the header: 16-bit, little-endian,
// channels interleaved.
bool WavWriter::write(const void* samples, std::size_t bytes) {
  if (!file_ || failed_) return false;
  if (std::fwrite(samples, 1, bytes, file_) != bytes) {
    failed_ = true;
    plat::log("recorder: writing " + temp_ + " failed");
    return false;
  }
  data_ += static_cast<std::uint32_t>(bytes);
  return true;
}

bool WavWriter::finish() {
  if (!file_) return false;
  const auto h = header(rate_, channels_, data_);
  // fsync comes before the rename, so the target name is not given to data still waiting to reach
  // the disk.
  bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
            std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
  // fclose stands first so that it runs even when ok is already false.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) ok = false;
  if (!ok) {
    plat::log("recorder: the recording could not be saved; " + target_ + " is unchanged");
    std::remove(temp_.c_str());
  }
  return ok;
}

void WavWriter::abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(temp_.c_str());
}

}  // namespace sdlb
