#include "platform/system/writer_lock.h"

#include "platform/core/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

// flock, tried again when a signal interrupts it.
int lockNow(int fd, int how) {
  int r;
  do r = ::flock(fd, how | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r;
}

}  // namespace

WriterLock::Outcome WriterLock::take(const std::string& file) {
  release();
  const std::string path = lockFileOf(file);
  // Close-on-exec: a program this one starts must not keep the lock after it ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("files: cannot make the lock " + path + ": " + std::strerror(errno));
    return Outcome::Failed;
  }
  if (lockNow(fd, LOCK_EX) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Outcome::Busy;
    log("files: cannot lock " + path + ": " + std::strerror(err));
    return Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Taken;
}

void WriterLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the lock file lets the lock go
  fd_ = -1;
}

bool WriterLock::heldOn(const std::string& file) {
  const int fd = ::open(lockFileOf(file).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;  // never made: nobody took it
  // A shared lock is had only while no writer holds it; it is let go again at once.
  const bool held = lockNow(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace plat
