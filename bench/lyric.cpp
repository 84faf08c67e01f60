// Lyric display costs with the real system font: one word step (measure, lay out, add the word),
// the engine update of a frame with a full panel of 39 words, and drawing that frame with the
// software renderer into a 1024 x 768 surface. Prints figures; no assertions.
#include "backend/headless/simulated_engine.h"
#include "render/tree/tree_renderer.h"
#include "render/text/ttf_font.h"
#include "singalong/lyric_display.h"
#include "platform/engine.h"
#include "shell/book.h"
#include "singalong/verse_texts.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void report(const char* what, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  const double mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
  auto pct = [&](double p) { return us[static_cast<std::size_t>(p * static_cast<double>(us.size() - 1))]; };
  std::printf("%-46s n=%-6zu mean %8.2f us  median %8.2f us  p99 %8.2f us  max %8.2f us\n", what, us.size(), mean,
              pct(0.5), pct(0.99), us.back());
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path docs = fs::temp_directory_path() / "farmchorus-lyric-timing";
  fs::create_directories(docs);
  render::TtfFont font;
  plat::EngineConfig cfg;
  cfg.assetsDir = FARM_ASSETS_DIR;
  cfg.documentsDir = docs.string();
  headless::SimulatedEngine sim(cfg, font, [](const std::string&) { return std::optional<double>(1000); }, docs.string(),
                                [](const plat::Group&, const std::string&) { return false; });
  plat::Engine& engine = sim.engine;
  shell::Book app(engine);
  singalong::LyricDisplay& lyric = singalong::LyricDisplay::of(app.sceneManager());
  lyric.running = true;
  auto view = engine.display.newGroup();
  engine.scenes.insert(view);

  const singalong::VerseRecording* cow = singalong::verseForPage(2);
  if (!cow) {
    std::puts("no verse catalogue");
    return 1;
  }
  const std::size_t words = singalong::splitWords(cow->text).size();
  // 1 ms between words, so each step can be timed on its own.
  const std::vector<int> delays(words, 1);

  std::vector<double> steps;
  double t = 0;
  for (int display = 0; display < 200; ++display) {
    lyric.start(cow->text, delays, *view);
    for (std::size_t w = 0; w < words; ++w) {
      t += 1;
      const auto start = Clock::now();
      engine.timers.advanceTo(t);
      steps.push_back(micros(Clock::now() - start));
    }
    engine.frame(t += 1000);  // pop-ins end; the old display goes at the next call
  }
  std::printf("verse \"%s\": %zu words\n", std::string(cow->textName).c_str(), words);
  report("word step (measure, lay out, add)", steps);

  // The verse at its own timing, at 60 frames a second: frames with word steps, pop-ins and scrolls.
  std::vector<double> running;
  lyric.start(cow->text, cow->delays, *view);
  const double end = t + std::accumulate(cow->delays.begin(), cow->delays.begin() + static_cast<long>(words), 0.0) + 500;
  while (t < end) {
    const auto start = Clock::now();
    engine.frame(t += plat::Engine::kFrameMs);
    running.push_back(micros(Clock::now() - start));
  }
  report("frame update, verse running at its timing", running);

  // A full panel: the last display holds all its words; frames step its (finished) transitions.
  std::vector<double> updates;
  for (int f = 0; f < 2000; ++f) {
    const auto start = Clock::now();
    engine.frame(t += plat::Engine::kFrameMs);
    updates.push_back(micros(Clock::now() - start));
  }
  report("frame update, full panel of 39 words", updates);

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    std::printf("no software renderer: %s\n", SDL_GetError());
    return 0;
  }
  {
    render::TreeRenderer tree(renderer, engine.assets, font);
    std::vector<double> draws;
    for (int f = 0; f < 300; ++f) {
      engine.frame(t += plat::Engine::kFrameMs);
      const auto start = Clock::now();
      tree.draw(engine.stage, 1024, 768);
      draws.push_back(micros(Clock::now() - start));
    }
    report("frame draw, full panel, software 1024x768", draws);
    std::printf("words rasterised: %llu, kept: %zu\n", static_cast<unsigned long long>(tree.stats().rasterised),
                tree.stats().words);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return 0;
}
