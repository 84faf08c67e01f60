/*
 * Replaces the SIGHUP action for the lifetime of one object.
 */
#include "backend/desktop/hang_up.h"

namespace desktop {

namespace {

// Async-signal-safe: raise() is all it calls.
extern "C" void onHangUp(int) { std::raise(SIGTERM); }

}  // namespace

HangUpEndsTheBook::HangUpEndsTheBook() {
  // A null new action only reads the current one; returning here leaves installed_ false, so the
  // destructor restores nothing.
  if (sigaction(SIGHUP, nullptr, &old_) != 0 || old_.sa_handler == SIG_IGN) return;
  struct sigaction act {};
  act.sa_handler = onHangUp;
  sigemptyset(&act.sa_mask);
  act.sa_flags = SA_RESTART;
  installed_ = sigaction(SIGHUP, &act, nullptr) == 0;
}

HangUpEndsTheBook::~HangUpEndsTheBook() {
  if (installed_) sigaction(SIGHUP, &old_, nullptr);
}

}  // namespace desktop
