#pragma once
// The automation script: one command per line, run against the engine on the virtual clock.
#include "backend/headless/state.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace headless {

class ScriptRunner {
 public:
  using Capture = std::function<bool(const plat::Group& stage, const std::string& pngFile)>;
  ScriptRunner(plat::Engine& engine, AppState app, Capture capture, std::ostream& out)
      : engine_(engine), app_(std::move(app)), capture_(std::move(capture)), out_(out) {}

  struct Result {
    bool ok = true;
    bool stop = false;  // `quit`: end the run here
    std::string error;
  };
  // Runs one line; blank lines and comments do nothing.
  Result run(const std::string& line);
  // Runs every line of a script until its end, an error, `quit` or a stop; returns the exit code
  // (0, or 2 after printing the error to `err`). After a stop the caller knows why.
  int runAll(std::istream& script, std::ostream& err);

  // Checked before each line and each frame: once it holds, waits, drags and the script end
  // where they are (a signal to end the run, or a fuzzer's time budget).
  void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
  bool stopped() const { return stop_ && stop_(); }

  // Advances virtual time by `ms` in frames of 1000/60 ms, the last one partial.
  void wait(double ms);
  double now() const { return t_; }

 private:
  void frame();
  plat::DisplayObject::Ptr findVisible(const std::string& name) const;
  void touch(plat::TouchPhase phase, double x, double y, int id = 0);
  void drag(double x1, double y1, double x2, double y2, int steps);

  plat::Engine& engine_;
  AppState app_;
  Capture capture_;
  std::ostream& out_;
  double t_ = 0;
  std::function<bool()> stop_;
};

}  // namespace headless
