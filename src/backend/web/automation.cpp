#include "backend/web/automation.h"

#include "backend/headless/simulated_engine.h"
#include "platform/core/log.h"

#include <filesystem>
#include <sstream>

namespace web {

// One book on its devices; members die in reverse order, so the book goes before the engine.
struct AutomationSession::Run {
  std::ostringstream out, err, trace;
  std::unique_ptr<headless::SimulatedEngine> sim;
  std::unique_ptr<render::Screenshotter> shooter;
  headless::StartedBook book;
  std::unique_ptr<headless::ScriptRunner> runner;
  ~Run() {
    runner.reset();
    book.owner.reset();
    shooter.reset();
  }
};

AutomationSession::AutomationSession(plat::EngineConfig engine, std::string soundTable, StartBook startBook)
    : config_(std::move(engine)), lengths_(soundTable, config_.assetsDir), startBook_(std::move(startBook)) {}

AutomationSession::~AutomationSession() = default;

void AutomationSession::startRun() {
  run_.reset();
  auto r = std::make_unique<Run>();
  plat::EngineConfig cfg = config_;
  // A fresh documents folder, as a headless run on the desktop gets one.
  // A new session (another screen or language) counts its runs from 1 again, so an earlier
  // session's folder of that name is emptied first.
  cfg.documentsDir = "/automation/run-" + std::to_string(++runs_);
  std::error_code ignored;
  std::filesystem::remove_all(cfg.documentsDir, ignored);
  std::filesystem::create_directories(cfg.documentsDir);
  Run* kept = r.get();
  auto capture = [this, kept](const plat::Group& stage, const std::string& png) {
    const bool first = !kept->shooter;
    if (first)
      kept->shooter = std::make_unique<render::Screenshotter>(kept->sim->engine.assets, font_, config_.screenW, config_.screenH);
    const bool ok = kept->shooter->capture(stage, png);
    if (first && runs_ == 1) plat::log("automation: screenshots drawn by the " + kept->shooter->rendererName() + " renderer");
    return ok;
  };
  r->sim = std::make_unique<headless::SimulatedEngine>(cfg, font_, lengths_, cfg.documentsDir + "/Photos", capture);
  plat::Engine& engine = r->sim->engine;
  engine.trace.setSink([kept](const std::string& line) { kept->trace << line << "\n"; });
  engine.drawMemory = [kept] { return kept->shooter ? kept->shooter->memory() : plat::MemoryUse{}; };
  r->book = startBook_(engine);
  r->runner = std::make_unique<headless::ScriptRunner>(engine, r->book.state, capture, r->out);
  r->runner->wait(0);
  run_ = std::move(r);
}

AutomationResult AutomationSession::run(const std::string& script) {
  startRun();
  std::istringstream in(script);
  AutomationResult result;
  result.exitCode = run_->runner->runAll(in, run_->err);
  result.out = run_->out.str();
  result.err = run_->err.str();
  result.trace = run_->trace.str();
  return result;
}

bool AutomationSession::screenshot(const std::string& pngFile) {
  if (!run_) startRun();
  return run_->runner->run("screenshot " + pngFile).ok;
}

}  // namespace web
