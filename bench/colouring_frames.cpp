// Cost of a frame of the colouring page as the painting grows: the page's real strokes drawn by
// the tree renderer into a 1024 x 768 output, with finished strokes cached (as the page marks
// them) and, for comparison, with every shape drawn every frame. Also the cost of one finger move.
//
//   bench_colouring_frames [--gl]   (software renderer by default; --gl: an offscreen window)
#include "backend/headless/simulated_audio.h"
#include "backend/headless/tone_recorder.h"
#include "backend/sdl/tree_renderer.h"
#include "backend/sdl/ttf_font.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/system/photo_folder.h"
#include "book/page_registry.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOutW = 1024, kOutH = 768;
constexpr int kSegmentsPerStroke = 100;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double mean = 0, p99 = 0;
};
Figures figures(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  Figures f;
  for (double x : v) f.mean += x;
  f.mean /= static_cast<double>(v.size());
  f.p99 = v[std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(v.size()))) - 1)];
  return f;
}

class Bench {
 public:
  Bench(SDL_Renderer* r, plat::Engine& engine, sdlb::TtfFont& font)
      : engine_(engine), tree_(r, engine.assets, font), r_(r) {}

  void step() {
    t_ += plat::Engine::kFrameMs;
    engine_.frame(t_);
  }
  double drawFrame() {
    const auto start = Clock::now();
    tree_.draw(engine_.stage, kOutW, kOutH);
    SDL_RenderFlush(r_);
    return ms(Clock::now() - start);
  }
  Figures frames(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      step();
      v.push_back(drawFrame());
    }
    return figures(v);
  }
  // One stroke of random walk over the outline's area; returns the mean cost of a move in ms.
  double stroke(std::mt19937& rng, int segments) {
    std::uniform_real_distribution<double> px(300, 1700), py(300, 1200), d(-30, 30);
    double x = px(rng), y = py(rng);
    engine_.input.touch(plat::TouchPhase::Began, x, y, 1);
    double spent = 0;
    for (int i = 0; i < segments; ++i) {
      x = std::clamp(x + d(rng), 200.0, 1800.0);
      y = std::clamp(y + d(rng), 200.0, 1300.0);
      const auto start = Clock::now();
      engine_.input.touch(plat::TouchPhase::Moved, x, y, 1);
      spent += ms(Clock::now() - start);
    }
    engine_.input.touch(plat::TouchPhase::Ended, x, y, 1);
    return spent / segments;
  }
  std::vector<plat::GroupPtr> strokeGroups() {
    std::vector<plat::GroupPtr> out;
    if (auto v = engine_.director.viewOf("more_apps"))
      for (const auto& c : v->children())
        if (auto g = plat::as<plat::Group>(c)) out.push_back(g);
    return out;
  }
  // A frame while a finger adds to a stroke: one new segment per frame.
  Figures paintingFrames(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> d(-30, 30);
    double x = 1000, y = 700;
    engine_.input.touch(plat::TouchPhase::Began, x, y, 1);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      x = std::clamp(x + d(rng), 200.0, 1800.0);
      y = std::clamp(y + d(rng), 200.0, 1300.0);
      engine_.input.touch(plat::TouchPhase::Moved, x, y, 1);
      step();
      v.push_back(drawFrame());
    }
    engine_.input.touch(plat::TouchPhase::Ended, x, y, 1);
    return figures(v);
  }

 private:
  plat::Engine& engine_;
  sdlb::TreeRenderer tree_;
  SDL_Renderer* r_;
  double t_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool gl = argc > 1 && std::strcmp(argv[1], "--gl") == 0;
  plat::setLogSink([](std::string_view) {});
  if (gl) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (gl) {
    window = SDL_CreateWindow("bench", 0, 0, kOutW, kOutH, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);

  namespace fs = std::filesystem;
  const fs::path docs = fs::temp_directory_path() / "farm_bench_colouring";
  fs::create_directories(docs);
  sdlb::TtfFont font;
  headless::SimulatedAudioDevice audio([](const std::string&) { return std::optional<double>(1000); });
  headless::ToneRecorder recorder;
  plat::PhotoFolder photos((docs / "photos").string(), nullptr);
  plat::EngineConfig cfg;
  cfg.assetsDir = FARM_ASSETS_DIR;
  cfg.documentsDir = docs.string();
  plat::Engine engine(cfg, {font, audio, recorder, photos});
  audio.bindClock(engine.clock);
  recorder.bindClock(engine.clock);

  book::Book app(engine);
  app.start(book::registerPages);
  Bench bench(renderer, engine, font);
  for (int i = 0; i < 10; ++i) bench.step();
  engine.director.gotoScene("more_apps");
  for (int i = 0; i < 60; ++i) bench.step();
  if (engine.director.current() != "more_apps") {
    std::fprintf(stderr, "the colouring page did not show\n");
    return 1;
  }

  std::printf("colouring page, %s renderer, %dx%d; strokes of %d segments (a line and a joint each)\n",
              info.name, kOutW, kOutH, kSegmentsPerStroke);
  std::printf("%9s | %21s | %21s | %21s | %12s\n", "segments", "cached: mean / p99 ms", "uncached: mean / p99",
              "painting: mean / p99", "move cost ms");
  std::mt19937 rng(7);
  int segments = 0;
  const Figures empty = bench.frames(30);
  std::printf("%9d | %9.3f / %9.3f | %21s | %21s | %12s\n", 0, empty.mean, empty.p99, "", "", "");
  for (int target : {10, 100, 1000, 10000}) {
    double moveMs = 0;
    int strokes = 0;
    while (segments < target) {
      const int n = std::min(kSegmentsPerStroke, target - segments);
      moveMs += bench.stroke(rng, n);
      ++strokes;
      segments += n;
    }
    moveMs /= std::max(1, strokes);
    bench.frames(3);  // the new strokes get their pictures
    const Figures cached = bench.frames(60);
    auto groups = bench.strokeGroups();
    for (auto& g : groups) g->cacheContent = false;
    const Figures plain = bench.frames(target >= 10000 ? 10 : 30);
    for (auto& g : groups) g->cacheContent = true;
    bench.frames(3);
    const Figures painting = bench.paintingFrames(rng, 60);
    segments += 60;
    std::printf("%9d | %9.3f / %9.3f | %9.3f / %9.3f | %9.3f / %9.3f | %12.4f\n", target, cached.mean, cached.p99,
                plain.mean, plain.p99, painting.mean, painting.p99, moveMs);
  }

  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
  SDL_Quit();
  fs::remove_all(docs);
  return 0;
}
