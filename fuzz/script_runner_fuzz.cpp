// Script lines against the whole book on the headless engine (no assets: every picture and sound
// is missing, which the book must survive too). Each input gets a fresh book and a budget of 20 s
// of virtual time and 200 lines, so no input runs long. A line is either carried out or refused
// with a reason; nothing may crash, and the state must stay printable.
#include "backend/headless/script_runner.h"
#include "backend/headless/simulated_engine.h"
#include "platform/core/log.h"
#include "book/page_registry.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class FixedFont : public plat::FontMetrics {
 public:
  void measure(const std::string& text, double size, double& w, double& h) override {
    w = 0.5 * size * static_cast<double>(text.size());
    h = 1.2 * size;
  }
};

const std::string& scratch() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("farm-fuzz-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

constexpr double kBudgetMs = 20000;
constexpr int kMaxLines = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto quiet = plat::setLogSink([](std::string_view) {});
  (void)quiet;
  std::error_code ec;
  std::filesystem::remove_all(scratch() + "/docs", ec);

  FixedFont font;
  plat::EngineConfig cfg;
  cfg.assetsDir = scratch() + "/no-assets";
  cfg.documentsDir = scratch() + "/docs";
  headless::SimulatedEngine sim(cfg, font, [](const std::string&) -> std::optional<double> { return 1500.0; },
                                scratch() + "/photos", [](const plat::Group&, const std::string&) { return false; });
  plat::Engine& engine = sim.engine;
  {
    shell::Book theBook(engine);
    theBook.start(book::registerPages);
    std::ostringstream out;
    headless::ScriptRunner runner(engine, [&](nlohmann::json& s) { theBook.describe(s); }, nullptr, out);
    runner.stopWhen([&] { return runner.now() >= kBudgetMs; });
    runner.wait(0);

    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    int lines = 0;
    for (std::string line; lines < kMaxLines && !runner.stopped() && std::getline(script, line); ++lines) {
      const auto r = runner.run(line);
      if (!r.ok && r.error.empty()) std::abort();  // a refusal always says why
      if (r.stop) break;
    }
    runner.run("state");
    if (out.str().empty() || out.str().back() != '\n') std::abort();
  }
  return 0;
}
