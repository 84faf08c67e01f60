#pragma once
// A 16-bit PCM WAV file written as a stream into a temporary file beside its target (named with
// this process's id, see partialFileOf). The sizes in the RIFF header are filled in at the end,
// and only then does the file replace the target.
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();  // an unfinished file is abandoned
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool open(const std::string& target, int rate, int channels);
  bool write(const void* samples, std::size_t bytes);
  // The next `ms` of samples written are dropped (whole frames): a take that lags the output it
  // was sung to starts in step with it once the lag is cut.
  void dropLeading(double ms);
  // Completes the header, flushes, and renames the file over the target. False (logged) on any
  // failure, in which case the target is left as it was.
  bool finish();
  // finish() without the rename, for a store that puts the file in place itself: the complete
  // file stays at partialFile(). False (logged, the file removed) on any failure.
  bool complete();
  const std::string& partialFile() const { return temp_; }
  // Throws the partial file away; the target is untouched.
  void abandon();
  bool isOpen() const { return file_ != nullptr; }
  std::uint32_t dataBytes() const { return data_; }

 private:
  bool closeFile(bool rename);

  std::FILE* file_ = nullptr;
  std::string target_, temp_;
  int rate_ = 0, channels_ = 0;
  std::uint32_t data_ = 0;
  std::size_t dropBytes_ = 0;
  bool failed_ = false;
};

}  // namespace plat
