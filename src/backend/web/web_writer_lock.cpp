// plat::WriterLock in the browser: the tabs of the book share one documents folder, so the lock of
// a file is a Web Lock of its name (js/web_writer_lock.lib.js) rather than an flock, which
// the browser's file system does not share between tabs. take() answers at once from what this
// tab knows of the others; the lock itself is granted a moment later, and a take whose lock went
// to another tab in that moment is not kept (WebRecorder::stop).
#include "platform/system/writer_lock.h"

extern "C" {
int farm_writer_lock_take(const char* file);
void farm_writer_lock_release(int handle);
int farm_writer_lock_held(const char* file);
}

namespace plat {

WriterLock::Outcome WriterLock::take(const std::string& file) {
  release();
  const int handle = farm_writer_lock_take(file.c_str());
  if (handle == 0) return Outcome::Busy;
  fd_ = handle;
  return Outcome::Taken;
}

void WriterLock::release() {
  if (fd_ < 0) return;
  farm_writer_lock_release(fd_);
  fd_ = -1;
}

bool WriterLock::heldOn(const std::string& file) { return farm_writer_lock_held(file.c_str()) != 0; }

}  // namespace plat
