#include "backend/headless/stop_signals.h"

namespace headless {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void onStopSignal(int sig) { caughtSignal = sig; }

}  // namespace

StopSignals::StopSignals() {
  caughtSignal = 0;
  struct sigaction act {};
  act.sa_handler = onStopSignal;
  sigemptyset(&act.sa_mask);
  act.sa_flags = 0;  // no SA_RESTART: a blocking read of the script fails with EINTR
  sigaction(SIGTERM, &act, &oldTerm_);
  sigaction(SIGINT, &act, &oldInt_);
}

StopSignals::~StopSignals() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
}

int StopSignals::caught() const { return caughtSignal; }

}  // namespace headless
