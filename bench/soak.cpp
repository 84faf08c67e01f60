// A seeded monkey on the whole book with the generated assets: taps, drags, swipes, keys, dialog
// answers, scene jumps and shakes over every page, each followed by some virtual time. After each
// event it checks what must always hold:
//   - at most one verse recording plays, and only on the verse channel (3);
//   - every channel's volume lies in [0, 1];
//   - the lyric display runs only while a verse page is shown (checked outside scene changes);
//   - the scenes alive stay few (the shown page, its neighbours and the navigation targets);
//   - resident memory stays bounded (/proc/self/statm against the size after warm-up).
// Prints the figures and every broken rule (the first few in full); exits 1 when any broke.
// SIGTERM or SIGINT ends it early, with the figures so far.
// Meant for the ASan+UBSan build too, where it is not built by default:
//   cmake --preset asan && cmake --build --preset asan --target bench_soak -j6
//   SDL_AUDIODRIVER=dummy build/asan/bench/bench_soak [EVENTS=1000000] [SEED=1]
#include "backend/headless/script_runner.h"
#include "backend/headless/simulated_engine.h"
#include "backend/headless/stop_signals.h"
#include "backend/desktop/decode.h"
#include "render/text/ttf_font.h"
#include "singalong/lyric_display.h"
#include "platform/core/log.h"
#include "book/page_registry.h"
#include "singalong/verse_catalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Resident and peak resident size of this process, in MB.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

std::vector<std::string> everyScene() {
  std::vector<std::string> out;
  for (int n = 1; n <= 23; ++n) out.push_back(n == 5 ? "select" : "page_" + std::to_string(n));
  for (const char* s : {"more_apps", "help", "about"}) out.push_back(s);
  return out;
}

// Scenes alive at once: the shown page, its neighbours, what the navigation bar and the homes
// preload, and what jumps (`goto`, which a reader cannot make) left unremoved; of the 26 scenes.
// Pages that never removed what they left behind would pile up to all of them.
constexpr std::size_t kMaxScenes = 22;
// Growth of resident size past the size after warm-up that counts as unbounded. Generous: the
// sanitizers' quarantine alone holds up to 256 MB of freed memory.
constexpr double kMaxGrowthMb = 512;

}  // namespace

int main(int argc, char** argv) {
  const long events = argc > 1 ? std::atol(argv[1]) : 1000000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const headless::StopSignals signals;  // before SDL starts
  namespace fs = std::filesystem;
  const fs::path docs = fs::temp_directory_path() / ("farmchorus-soak-" + std::to_string(getpid()));
  fs::create_directories(docs);

  long logLines = 0;
  std::string firstLog;
  plat::setLogSink([&](std::string_view line) {
    if (logLines++ == 0) firstLog = line;
  });

  render::TtfFont font;
  plat::EngineConfig cfg;
  cfg.assetsDir = FARM_ASSETS_DIR;
  cfg.documentsDir = docs.string();
  headless::SimulatedEngine sim(cfg, font, desktop::decodedDurationMs, (docs / "Photos").string(),
                                [](const plat::Group&, const std::string& png) {
                                  std::ofstream(png) << "png";
                                  return true;
                                });
  plat::Engine& engine = sim.engine;

  long violations = 0, done = 0;
  auto violation = [&](const std::string& what) {
    if (violations++ < 20) std::printf("violation at %.0f ms (%s): %s\n", engine.clock.now(), engine.director.current().c_str(), what.c_str());
  };

  std::size_t maxScenes = 0, versePlaysSeen = 0;
  std::string atMost;  // the scenes alive when there were most
  long atMostEvent = 0;
  std::set<std::string> shownScenes;
  double warmRss = 0, maxRss = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  {
    shell::Book app(engine);
    app.start(book::registerPages);
    std::ostringstream out;
    headless::ScriptRunner runner(engine, [&](nlohmann::json& s) { app.describe(s); }, nullptr, out);
    runner.stopWhen([&signals] { return signals.caught() != 0; });
    runner.wait(0);
    singalong::LyricDisplay& lyric = singalong::LyricDisplay::of(app.sceneManager());

    std::set<std::string> verseSounds, versePages;
    for (const auto& r : singalong::verseCatalogue()) {
      verseSounds.insert("audio/" + std::string(r.verse.audio));
      versePages.insert(r.sceneName());
    }
    const auto scenes = everyScene();
    const char* effects[] = {"none", "FromRight", "FromLeft", "SlideLeft", "SlideDown", "SlideUp"};
    const char* dirs[] = {"left", "right", "up", "down"};
    const char* keys[] = {"volumeUp", "volumeDown", "menu"};

    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto coord = [&](double size) { return std::to_string(pick(static_cast<int>(size))); };

    for (long e = 0; e < events && !runner.stopped(); ++e, ++done) {
      std::string line;
      const int roll = pick(100);
      if (engine.dialogs.anyOpen() && roll < 50) {
        const int a = pick(10);
        line = a < 6 ? "answer NO" : a < 9 ? "dismiss" : "answer YES";
      } else if (roll < 45) {
        line = "tap " + coord(2048) + " " + coord(1536);
      } else if (roll < 62) {
        line = std::string("swipe ") + dirs[pick(4)] + " " + std::to_string(200 + pick(800));
      } else if (roll < 72) {
        line = "drag " + coord(2048) + " " + coord(1536) + " " + coord(2048) + " " + coord(1536) + " " +
               std::to_string(1 + pick(30));
      } else if (roll < 80) {
        line = "goto " + scenes[static_cast<std::size_t>(pick(static_cast<int>(scenes.size())))] + " " + effects[pick(6)];
      } else if (roll < 83) {
        line = "key back up";
      } else if (roll < 88) {
        const std::string key = keys[pick(3)];
        runner.run("key " + key + " down");
        line = "key " + key + " up";
      } else if (roll < 90) {
        line = "shake";
      } else {
        line = "state";
      }
      const auto r = runner.run(line);
      if (!r.ok && line.rfind("answer", 0) != 0 && line.rfind("dismiss", 0) != 0 && line.rfind("goto", 0) != 0)
        violation("\"" + line + "\" refused: " + r.error);
      if (line == "state") out.str({});
      // Mostly a few frames, sometimes long enough for a verse to end or a page to turn itself.
      runner.wait(pick(10) < 9 ? pick(250) : pick(8000));

      int verses = 0;
      for (int ch = 1; ch <= plat::Mixer::kChannels; ++ch) {
        const auto& c = engine.audio.channel(ch);
        const double v = engine.audio.volume(ch);
        if (!(v >= 0 && v <= 1)) violation("channel " + std::to_string(ch) + " volume " + std::to_string(v));
        if (!c.playing || !c.sound || !verseSounds.count(c.sound->path)) continue;
        ++verses;
        if (ch != 3) violation("verse " + c.sound->path + " on channel " + std::to_string(ch));
      }
      if (verses > 1) violation(std::to_string(verses) + " verses at once");
      const std::string& shown = engine.director.current();
      if (std::find(scenes.begin(), scenes.end(), shown) != scenes.end()) shownScenes.insert(shown);
      if (!engine.director.changing()) {
        if (lyric.running && !versePages.count(shown)) violation("lyric running on " + shown);
        if (lyric.running && versePages.count(shown)) ++versePlaysSeen;
      }
      if (engine.director.sceneNames().size() > maxScenes) {
        maxScenes = engine.director.sceneNames().size();
        atMost.clear();
        for (const auto& n : engine.director.sceneNames()) atMost += " " + n;
        atMostEvent = e;
      }
      if (engine.director.sceneNames().size() > kMaxScenes)
        violation(std::to_string(engine.director.sceneNames().size()) + " scenes alive");
      if (e % 10000 == 0) {
        const double rss = residentMb();
        maxRss = std::max(maxRss, rss);
        if (warmRss == 0 && e >= events / 10) warmRss = rss;
        if (warmRss > 0 && rss > warmRss + kMaxGrowthMb)
          violation("resident size " + std::to_string(rss) + " MB, " + std::to_string(rss - warmRss) + " MB past warm-up");
      }
    }
  }
  const double wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("events %ld of %ld (seed %u)\n", done, events, seed);
  std::printf("virtual time %.1f h, wall time %.1f s\n", engine.clock.now() / 3600000.0, wallS);
  std::printf("scenes shown %zu of %zu, scenes alive at most %zu (first at event %ld:%s)\n", shownScenes.size(),
              everyScene().size(), maxScenes, atMostEvent, atMost.c_str());
  std::printf("checks with the lyric running on a verse page: %zu\n", versePlaysSeen);
  std::printf("resident %.0f MB after warm-up, %.0f MB at most sampled, %.0f MB now; peak (VmHWM) %.0f MB\n", warmRss,
              maxRss, residentMb(), peakResidentMb());
  std::printf("console lines %ld%s%s\n", logLines, logLines ? ", first: " : "", firstLog.c_str());
  std::printf("violations %ld\n", violations);
  std::error_code ec;
  fs::remove_all(docs, ec);
  return violations ? 1 : 0;
}
