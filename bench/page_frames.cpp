// CPU per frame of the book's pages as the desktop draws them: the real pages on the virtual
// clock, composed (only what changed is redrawn, and copied to the window) on an offscreen OpenGL
// window of 1024 x 768, against drawing every frame in full. CPU is the process's (all threads,
// the GL driver's included), with the GPU work waited for each frame.
//
//   bench_page_frames [page ...]   (default: page_1 page_2)
#include "backend/headless/simulated_engine.h"
#include "render/tree/frame_composer.h"
#include "render/tree/tree_renderer.h"
#include "render/text/ttf_font.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "book/page_registry.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kOutW = 1024, kOutH = 768, kFrames = 600;

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> pages;
  for (int i = 1; i < argc; ++i) pages.emplace_back(argv[i]);
  if (pages.empty()) pages = {"page_1", "page_2"};
  plat::setLogSink([](std::string_view) {});
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kOutW, kOutH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  namespace fs = std::filesystem;
  const fs::path docs = fs::temp_directory_path() / ("farm_bench_pages_" + std::to_string(getpid()));
  fs::create_directories(docs);
  std::printf("pages composed as the desktop does, opengl (offscreen), %dx%d, %d frames each; CPU ms per frame\n",
              kOutW, kOutH, kFrames);
  std::printf("%-8s | %-6s | %9s %9s | %9s %9s %9s\n", "page", "mode", "mean", "p99", "presented", "partial",
              "full");
  for (const auto& page : pages) {
    for (bool composed : {true, false}) {
      render::TtfFont font;
      plat::EngineConfig cfg;
      cfg.assetsDir = FARM_ASSETS_DIR;
      cfg.documentsDir = docs.string();
      cfg.screenW = kOutW;
      cfg.screenH = kOutH;
      headless::SimulatedEngine simulated(
          cfg, font, [](const std::string&) { return std::optional<double>(1000); }, (docs / "photos").string(),
          nullptr);
      plat::Engine& engine = simulated.engine;
      shell::Book app(engine);
      app.start(book::registerPages);
      render::TreeRenderer tree(renderer, engine.assets, font);
      render::FrameComposer composer(renderer, tree);
      double t = 0;
      auto frame = [&] {
        t += plat::Engine::kFrameMs;
        engine.frame(t);
        bool shown = true;
        if (composed) {
          shown = composer.compose(engine.stage, kOutW, kOutH, engine.director.changing());
          if (shown) composer.show();
        } else {
          tree.draw(engine.stage, kOutW, kOutH);
        }
        if (shown) {
          Uint32 px = 0;
          const SDL_Rect one{0, 0, 1, 1};
          SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);  // waits for the GPU work
          SDL_RenderPresent(renderer);
        }
        return shown;
      };
      for (int i = 0; i < 10; ++i) frame();
      if (page != engine.director.current()) engine.director.gotoScene(page);
      for (int i = 0; i < 60; ++i) frame();  // the page change and its first second
      composer.finishReading();                // the sprite sheets are compared by now in the app
      for (int i = 0; i < 60; ++i) frame();
      const auto before = composer.stats();
      std::vector<double> ms;
      int presented = 0;
      for (int i = 0; i < kFrames; ++i) {
        const double a = cpuMs();
        presented += frame();
        ms.push_back(cpuMs() - a);
      }
      double sum = 0;
      for (double m : ms) sum += m;
      std::sort(ms.begin(), ms.end());
      const auto after = composer.stats();
      std::printf("%-8s | %-6s | %9.2f %9.2f | %9d %9llu %9llu\n", page.c_str(), composed ? "parts" : "full",
                  sum / kFrames, ms[ms.size() * 99 / 100], presented,
                  static_cast<unsigned long long>(after.partial - before.partial),
                  static_cast<unsigned long long>(composed ? after.full - before.full : kFrames));
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  fs::remove_all(docs);
  return 0;
}
