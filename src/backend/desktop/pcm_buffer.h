#pragma once
// Decoded samples in memory pages of their own, so that releasing a sound hands its pages back to
// the system at once (a heap might keep large freed blocks for reuse and the process would stay
// as big as its largest verse ever was). Move-only; one thread at a time.
#include <cstddef>
#include <cstdint>

namespace desktop {

class PcmBuffer {
 public:
  PcmBuffer() = default;
  ~PcmBuffer();
  PcmBuffer(PcmBuffer&& o) noexcept;
  PcmBuffer& operator=(PcmBuffer&& o) noexcept;
  PcmBuffer(const PcmBuffer&) = delete;
  PcmBuffer& operator=(const PcmBuffer&) = delete;

  // Room for at least `bytes` in all, kept (copied) if the buffer must move; false when the
  // memory is not there.
  bool reserve(std::size_t bytes);
  // Writable room for `n` bytes past the end (growing as needed), or null; commit what was written.
  std::uint8_t* tail(std::size_t n);
  void commit(std::size_t n) { size_ += n; }
  void truncate(std::size_t n) { size_ = n < size_ ? n : size_; }
  // Returns the pages past the end.
  void shrinkToFit();

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void release();
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0, mapped_ = 0;
};

}  // namespace desktop
