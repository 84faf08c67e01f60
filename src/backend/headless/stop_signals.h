#pragma once
// SIGTERM and SIGINT end a headless run. They are caught into a flag the script runner checks
// every frame and before every line. Installed before SDL starts: SDL keeps a handler that is
// already there, where it would otherwise turn them into quit events that headless never reads.
#include <csignal>

namespace headless {

class StopSignals {
 public:
  StopSignals();  // installs the handlers; a script read blocked on a pipe returns at the signal
  ~StopSignals();  // puts back what was there before
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to end, or 0.
  int caught() const;

 private:
  struct sigaction oldTerm_ {}, oldInt_ {};
};

}  // namespace headless
