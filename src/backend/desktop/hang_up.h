#pragma once
// SIGHUP (the terminal closed, the user logged out) ends the desktop book as SIGTERM does: the
// handler raises SIGTERM, which SDL turns into a quit event, so the book ends in order (a
// recording under way is thrown away whole, the previous one kept). A SIGHUP that was ignored when
// the book started (nohup) stays ignored.
#include <csignal>

namespace desktop {

class HangUpEndsTheBook {
 public:
  HangUpEndsTheBook();
  ~HangUpEndsTheBook();  // puts back what was there before
  HangUpEndsTheBook(const HangUpEndsTheBook&) = delete;
  HangUpEndsTheBook& operator=(const HangUpEndsTheBook&) = delete;

 private:
  struct sigaction old_ {};
  bool installed_ = false;
};

}  // namespace desktop
