#pragma once
// The automation protocol in a browser page: a script runs on the virtual clock exactly as
// `--headless --script` runs it, on a book of its own, and what it printed and traced comes back
// as text. The book stays until the next run, so its current frame can still be pictured.
#include "backend/headless/headless_app.h"
#include "render/capture/screenshot.h"
#include "render/text/ttf_font.h"
#include "backend/web/sound_lengths.h"

#include <functional>
#include <memory>
#include <string>

namespace web {

struct AutomationResult {
  int exitCode = 0;
  std::string out, err, trace;  // standard output and error, the trace (a JSON object a line)
};

class AutomationSession {
 public:
  using StartBook = std::function<headless::StartedBook(plat::Engine&)>;
  // `engine` names the assets folder and the screen; each run gets a documents folder of its own.
  AutomationSession(plat::EngineConfig engine, std::string soundTable, StartBook startBook);
  ~AutomationSession();

  AutomationResult run(const std::string& script);
  // A PNG of the current frame of the last run's book (a new book's first frame before any run).
  bool screenshot(const std::string& pngFile);

 private:
  struct Run;
  void startRun();
  plat::EngineConfig config_;
  SoundLengths lengths_;
  StartBook startBook_;
  render::TtfFont font_;
  int runs_ = 0;
  std::unique_ptr<Run> run_;
};

}  // namespace web
