/*
 * Keeps one anonymous private mapping per buffer, with size_ counting the bytes written and
 * mapped_ the room. Growing maps a new region, copies the written bytes and unmaps the old one, so
 * pointers from data() or tail() end there. Moves leave the source empty, and its destructor then
 * unmaps nothing.
 */
#include "backend/desktop/pcm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace desktop {
namespace {

std::size_t pageRound(std::size_t n) {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (n + page - 1) / page * page;
}

}  // namespace

PcmBuffer::~PcmBuffer() { release(); }

PcmBuffer::PcmBuffer(PcmBuffer&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)), mapped_(std::exchange(o.mapped_, 0)) {}

PcmBuffer& PcmBuffer::operator=(PcmBuffer&& o) noexcept {
  if (this != &o) {
    release();
    data_ = std::exchange(o.data_, nullptr);
    size_ = std::exchange(o.size_, 0);
    mapped_ = std::exchange(o.mapped_, 0);
  }
  return *this;
}

void PcmBuffer::release() {
  if (data_) munmap(data_, mapped_);
  data_ = nullptr;
  size_ = mapped_ = 0;
}

bool PcmBuffer::reserve(std::size_t bytes) {
  if (bytes <= mapped_) return true;
  const std::size_t want = pageRound(bytes);
  void* p = mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  if (size_ > 0) std::memcpy(p, data_, size_);
  // release() zeroes size_, so the count is saved first; a failed mmap has already returned with
  // the old buffer untouched.
  const std::size_t kept = size_;
  release();
  data_ = static_cast<std::uint8_t*>(p);
  size_ = kept;
  mapped_ = want;
  return true;
}

std::uint8_t* PcmBuffer::tail(std::size_t n) {
  // Doubling keeps the copying small over many appends.
  if (size_ + n > mapped_ && !reserve(std::max(size_ + n, 2 * mapped_))) return nullptr;
  return data_ + size_;
}

void PcmBuffer::shrinkToFit() {
  if (size_ == 0) {
    release();
    return;
  }
  // With 4096-byte pages, 5000 bytes keep 8192.
  const std::size_t keep = pageRound(size_);
  if (keep < mapped_) {
    munmap(data_ + keep, mapped_ - keep);
    mapped_ = keep;
  }
}

}  // namespace desktop
