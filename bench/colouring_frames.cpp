// Cost of a frame of the colouring page as the painting grows, composed as the desktop does (only
// what changed is redrawn): frames with nothing changing, frames drawn in full (as after a page
// change), and painting: strokes of 30 segments, one segment a frame, one stroke after another,
// every frame counted (strokes ending, settling into the shared layer, the next one starting).
// Figures are CPU ms per frame of the whole process (all threads, the GL driver's included), with
// the GPU work waited for. Also the cost of one finger move.
//
//   bench_colouring_frames [--gl]   (software renderer by default; --gl: an offscreen window)
#include "backend/headless/simulated_engine.h"
#include "render/tree/frame_composer.h"
#include "render/tree/tree_renderer.h"
#include "render/text/ttf_font.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "book/page_registry.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOutW = 1024, kOutH = 768;
constexpr int kSegmentsPerStroke = 100;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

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
  Bench(SDL_Renderer* r, plat::Engine& engine, render::TtfFont& font)
      : engine_(engine), tree_(r, engine.assets, font), composer_(r, tree_), r_(r) {}

  void step() {
    t_ += plat::Engine::kFrameMs;
    engine_.frame(t_);
  }
  // One frame as the desktop makes it; its CPU cost in ms.
  double drawFrame(bool full = false) {
    const double start = cpuMs();
    if (composer_.compose(engine_.stage, kOutW, kOutH, full)) {
      composer_.show();
      Uint32 px = 0;
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);  // waits for the GPU work
    }
    return cpuMs() - start;
  }
  Figures frames(int n, bool full = false) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      step();
      v.push_back(drawFrame(full));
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
  // Painting: strokes of `perStroke` segments, one segment a frame, each begun as the last ends.
  Figures paintingFrames(std::mt19937& rng, int n, int perStroke) {
    std::uniform_real_distribution<double> d(-30, 30), px(300, 1700), py(300, 1200);
    double x = 1000, y = 700;
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      if (i % perStroke == 0) {
        if (i > 0) engine_.input.touch(plat::TouchPhase::Ended, x, y, 1);
        x = px(rng);
        y = py(rng);
        engine_.input.touch(plat::TouchPhase::Began, x, y, 1);
      } else {
        x = std::clamp(x + d(rng), 200.0, 1800.0);
        y = std::clamp(y + d(rng), 200.0, 1300.0);
        engine_.input.touch(plat::TouchPhase::Moved, x, y, 1);
      }
      step();
      v.push_back(drawFrame());
    }
    engine_.input.touch(plat::TouchPhase::Ended, x, y, 1);
    return figures(v);
  }
  const render::TreeRenderer& tree() const { return tree_; }

 private:
  plat::Engine& engine_;
  render::TreeRenderer tree_;
  render::FrameComposer composer_;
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
  render::TtfFont font;
  plat::EngineConfig cfg;
  cfg.assetsDir = FARM_ASSETS_DIR;
  cfg.documentsDir = docs.string();
  headless::SimulatedEngine simulated(
      cfg, font, [](const std::string&) { return std::optional<double>(1000); }, (docs / "photos").string(), nullptr);
  plat::Engine& engine = simulated.engine;

  shell::Book app(engine);
  app.start(book::registerPages);
  Bench bench(renderer, engine, font);
  for (int i = 0; i < 10; ++i) bench.step();
  engine.director.gotoScene("more_apps");
  for (int i = 0; i < 60; ++i) bench.step();
  if (engine.director.current() != "more_apps") {
    std::fprintf(stderr, "the colouring page did not show\n");
    return 1;
  }

  std::printf("colouring page, %s renderer, %dx%d; painted beforehand in strokes of %d segments (a line and a joint"
              " each); CPU ms per frame\n", info.name, kOutW, kOutH, kSegmentsPerStroke);
  std::printf("%9s | %21s | %21s | %21s | %15s | %12s\n", "segments", "still: mean / p99", "full: mean / p99",
              "painting: mean / p99", "vs 10: mean p99", "move cost ms");
  std::mt19937 rng(7);
  int segments = 0;
  Figures base;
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
    bench.frames(30);  // the new strokes get their pictures and settle into the shared layer
    const Figures still = bench.frames(60);
    const Figures full = bench.frames(30, true);
    const Figures painting = bench.paintingFrames(rng, 240, 30);
    segments += 240;
    if (target == 10) base = painting;
    std::printf("%9d | %9.3f / %9.3f | %9.3f / %9.3f | %9.3f / %9.3f | %6.2f  %6.2f | %12.4f\n", target, still.mean,
                still.p99, full.mean, full.p99, painting.mean, painting.p99, painting.mean / base.mean,
                painting.p99 / base.p99, moveMs);
  }
  const auto st = bench.tree().stats();
  std::printf("shared layers: %llu drawn afresh, %llu appended to\n", static_cast<unsigned long long>(st.layerRedraws),
              static_cast<unsigned long long>(st.layerAppends));

  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
  SDL_Quit();
  fs::remove_all(docs);
  return 0;
}
