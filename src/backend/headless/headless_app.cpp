/*
 * Sets up a simulated engine, starts the book on it and feeds it a script from a file, from
 * standard input or, with none given, a plain 10000 ms wait. The script's exit code is passed on
 * unless a signal ended the run.
 */
#include "backend/headless/headless_app.h"

#include "backend/headless/simulated_engine.h"
#include "backend/headless/stop_signals.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace headless {

namespace {

int runScript(ScriptRunner& runner, const std::string& script) {
  if (script.empty()) {
    runner.wait(10000);
    return 0;
  }
  if (script == "-") return runner.runAll(std::cin, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "error: cannot read script " << script << "\n";
    return 2;
  }
  return runner.runAll(in, std::cerr);
}

}  // namespace

int runHeadless(const HeadlessOptions& opts, HeadlessDevices dev,
                const std::function<StartedBook(plat::Engine&)>& startBook) {
  const StopSignals signals;  // before anything starts SDL
  SimulatedEngine sim(opts.engine, dev.font, dev.decoder, opts.photosDir, dev.capture);
  plat::Engine& engine = sim.engine;

  if (!opts.traceFile.empty()) engine.trace.toFile(opts.traceFile);

  // Declared after sim and so destroyed before it, which lets the book's owner die ahead of the
  // engine.
  StartedBook book = startBook(engine);
  ScriptRunner runner(engine, book.state, dev.capture, std::cout);
  runner.stopWhen([&signals] { return signals.caught() != 0; });
  runner.wait(0);
  const int code = runScript(runner, opts.script);
  // A stopped script returns 0, so the signal has to override it: SIGINT, number 2, gives 130.
  if (const int sig = signals.caught()) {
    std::cerr << "error: stopped by signal " << sig << " (" << strsignal(sig) << ")\n";
    return 128 + sig;
  }
  return code;
}

}  // namespace headless
