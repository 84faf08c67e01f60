/*
 * Streams samples to a temporary file behind a header whose data size is still zero, counting the
 * bytes written. Closing rewrites that header with the real count, and finish() then renames the
 * file over the target. A failed write is remembered: later writes are refused, and closing
 * removes the file.
 */
#include "platform/audio/wav_writer.h"

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"
#include "platform/system/files.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace plat {

WavWriter::~WavWriter() { abandon(); }

bool WavWriter::open(const std::string& target, int rate, int channels) {
  abandon();
  target_ = target;
  temp_ = partialFileOf(target);
  data_ = 0;
  dropBytes_ = 0;
  failed_ = false;
  file_ = std::fopen(temp_.c_str(), "w+b");
  if (!file_) {
    plat::log("recorder: cannot write " + temp_);
    return false;
  }
  const auto h = plat::wavHeader(rate, channels, 0);
  failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  rate_ = rate;
  channels_ = channels;
  return !failed_;
}

// Needs the rate and channels set by open(), which also clears any earlier drop. At 44100 Hz
// stereo, 10 ms is 441 frames, or 1764 bytes.
void WavWriter::dropLeading(double ms) {
  const auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, ms) * rate_ / 1000.0));
  dropBytes_ = frames * static_cast<std::size_t>(channels_) * 2;
}

bool WavWriter::write(const void* samples, std::size_t bytes) {
  if (!file_ || failed_) return false;
  // A drop longer than this block carries over to the next writes.
  const std::size_t dropped = std::min(bytes, dropBytes_);
  dropBytes_ -= dropped;
  samples = static_cast<const std::uint8_t*>(samples) + dropped;
  bytes -= dropped;
  if (bytes == 0) return true;
  if (std::fwrite(samples, 1, bytes, file_) != bytes) {
    failed_ = true;
    plat::log("recorder: writing " + temp_ + " failed");
    return false;
  }
  data_ += static_cast<std::uint32_t>(bytes);
  return true;
}

bool WavWriter::finish() { return closeFile(true); }

bool WavWriter::complete() { return closeFile(false); }

bool WavWriter::closeFile(bool rename) {
  if (!file_) return false;
  const auto h = plat::wavHeader(rate_, channels_, data_);
  // The data is synced to disk before the rename, so the target's name does not pass to a file
  // still unwritten.
  bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
            std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
  // fclose comes first in the expression so that it runs even after a failure.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok && rename && std::rename(temp_.c_str(), target_.c_str()) != 0) ok = false;
  if (!ok) {
    plat::log("recorder: the recording could not be saved; " + target_ + " is unchanged");
    std::remove(temp_.c_str());
  }
  return ok;
}

// Does nothing once closeFile has cleared file_, so the destructor leaves a file kept by
// complete() in place.
void WavWriter::abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(temp_.c_str());
}

}  // namespace plat
