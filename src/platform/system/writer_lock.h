#pragma once
// One writer at a time, across processes, for a file that takes a while to write (a recording):
// an flock on "<file>.lock" beside it. The kernel lets it go when the holder's process ends,
// however it ends, so a lock that is held always names a writer that is still at work; a process
// id cannot tell that, since ids are given again. The browser build has its own, held across the
// book's tabs (backend/web/web_writer_lock.cpp).
#include <string>

namespace plat {

class WriterLock {
 public:
  enum class Outcome { Taken, Busy, Failed };

  WriterLock() = default;
  ~WriterLock() { release(); }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // Takes the lock of `file` without waiting: Busy while another holder has it, Failed (logged)
  // when the lock file cannot be made. A lock this object holds already is let go first.
  Outcome take(const std::string& file);
  void release();
  bool holds() const { return fd_ >= 0; }

  // Whether some writer holds the lock of `file` now (this process's own holders count).
  static bool heldOn(const std::string& file);
  static std::string lockFileOf(const std::string& file) { return file + ".lock"; }

 private:
  int fd_ = -1;
};

}  // namespace plat
