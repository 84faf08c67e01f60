/*
 * Raises SIGHUP in the test process and counts the SIGTERMs that follow from it. Signals sets the
 * counting handler and the starting SIGHUP action, and restores the old ones at its end, so
 * HangUpEndsTheBook must be created after it and destroyed before it.
 */
#include "backend/desktop/hang_up.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t terminations = 0;
extern "C" void countTermination(int) { terminations = terminations + 1; }

// SIGTERM counted instead of ending the test, and SIGHUP as given, for the test's length.
struct Signals {
  struct sigaction oldTerm {}, oldHup {};
  explicit Signals(void (*hangUp)(int)) {
    terminations = 0;
    struct sigaction act {};
    act.sa_handler = countTermination;
    sigemptyset(&act.sa_mask);
    sigaction(SIGTERM, &act, &oldTerm);
    act.sa_handler = hangUp;
    sigaction(SIGHUP, &act, &oldHup);
  }
  ~Signals() {
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
  }
};

TEST(HangUp, EndsTheBookAsATerminationDoesUnlessItWasIgnoredAndIsPutBackAfter) {
  {
    Signals s(SIG_DFL);
    {
      desktop::HangUpEndsTheBook hangUp;
      std::raise(SIGHUP);
      EXPECT_EQ(terminations, 1);
    }
    struct sigaction now {};
    // With a null new action this only reads the current one. The inner block has ended, so the
    // default must be back.
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  Signals s(SIG_IGN);  // started under nohup
  desktop::HangUpEndsTheBook hangUp;
  std::raise(SIGHUP);
  EXPECT_EQ(terminations, 0);
}

}  // namespace
