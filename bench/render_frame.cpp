// Frame draw cost of a synthetic page (40 picture layers, 10 sprites, 30 words) on the offscreen
// OpenGL renderer and on SDL's software renderer, at 1024 x 768 and 2048 x 1536.
#include "render/tree/tree_renderer.h"
#include "platform/core/clock.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A picture with a gradient, some noise and a transparent border, so blending and filtering work.
std::string makePicture(const fs::path& dir, const std::string& name, int w, int h, unsigned seed, bool opaque = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 rng(seed);
  auto* px = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stepped by pitch because SDL may pad them, and RGBA32 is red, green, blue, alpha
      // in byte order on either endianness, so p[0] to p[3] are the channels.
      Uint8* p = px + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>(x * 255 / w);
      p[1] = static_cast<Uint8>(y * 255 / h);
      p[2] = static_cast<Uint8>(rng() & 0xff);
      // The border is a tenth of the size on each side: a 600 wide piece is transparent for x
      // below 60 and above 540.
      const bool edge = x < w / 10 || y < h / 10 || x > w - w / 10 || y > h - h / 10;
      p[3] = edge && !opaque ? 0 : 255;
    }
  const std::string f = (dir / name).string();
  IMG_SavePNG(s, f.c_str());
  SDL_FreeSurface(s);
  return f;
}

// The tree and what it is drawn with. It lives on the heap, so the clock and stage keep their
// addresses when a builder hands the page over.
struct Page {
  plat::Clock clock;
  plat::Group stage;
  std::unique_ptr<plat::Assets> assets;
};

// Builds one view group under the stage and fills it in order: 40 pictures, 10 sprites, then a
// panel of words. drawFrames picks its drifting pictures by position in this view, so a change of
// order changes which ones move.
std::unique_ptr<Page> makePage(render::TtfFont& font) {
  const fs::path dir = fs::temp_directory_path() / "farm_bench_page";
  fs::create_directories(dir);
  auto page = std::make_unique<Page>();
  page->assets = std::make_unique<plat::Assets>(dir.string());
  std::vector<std::string> files;
  // An opaque background under two full-canvas layers with transparent parts, then pieces.
  for (int i = 0; i < 3; ++i) files.push_back(makePicture(dir, "full" + std::to_string(i) + ".png", 2048, 1536, i, i == 0));
  for (int i = 0; i < 10; ++i) files.push_back(makePicture(dir, "piece" + std::to_string(i) + ".png", 600, 450, 10 + i));
  const std::string sheetFile = makePicture(dir, "sheet.png", 1024, 512, 99);

  auto view = std::make_shared<plat::Group>();
  page->stage.insert(view);
  for (int i = 0; i < 40; ++i) {
    const bool full = i < 3;
    // Pieces share ten files in turn: i = 3 takes files[6], which is piece3, and i = 12 takes
    // files[5], which is piece2.
    const std::string& f = full ? files[static_cast<std::size_t>(i)] : files[3 + static_cast<std::size_t>(i % 10)];
    auto im = std::make_shared<plat::Image>("images/x.png", f, full ? 2048 : 400, full ? 1536 : 300);
    // The multipliers scatter the pieces the same way in each run. For i = 20, 2740 % 1750 = 990
    // gives x = 1140, and 4220 % 1250 = 470 gives y = 620.
    im->x = full ? 1024 : 150 + (i * 137) % 1750;
    im->y = full ? 768 : 150 + (i * 211) % 1250;
    view->insert(im);
  }
  auto sheet = std::make_shared<plat::ImageSheet>();
  sheet->filePath = sheetFile;
  sheet->sheetContentWidth = 1024;
  sheet->sheetContentHeight = 512;
  for (int i = 0; i < 8; ++i) {
    // Eight squares in two rows of four fill the 1024 x 512 sheet; i = 5 lies at (256, 256). The
    // trimmed square must fit its untrimmed frame, and does: 40 + 256 = 296 of 330 across, 20 +
    // 256 = 276 of 300 down.
    plat::Frame f;
    f.x = (i % 4) * 256;
    f.y = (i / 4) * 256;
    f.width = f.height = 256;
    f.trimmed = true;
    f.sourceX = 40;
    f.sourceY = 20;
    f.sourceWidth = 330;
    f.sourceHeight = 300;
    sheet->frames.push_back(f);
  }
  for (int i = 0; i < 10; ++i) {
    auto sp = std::make_shared<plat::Sprite>(page->clock, sheet, plat::Sequence::range(1, 8, 800));
    sp->x = 200 + i * 180;
    sp->y = 1100;
    sp->play();
    view->insert(sp);
  }
  auto panel = std::make_shared<plat::Group>();
  view->insert(panel);
  for (int i = 0; i < 30; ++i) {
    auto t = std::make_shared<plat::Text>(font, "word" + std::to_string(i), 60);
    // Ten words to a row, three rows: word 23 lands at x = 710, y = 360.
    t->x = 200 + (i % 10) * 170;
    t->y = 200 + (i / 10) * 80;
    t->color = {0.2, 0.1, 0.0};
    panel->insert(t);
  }
  return page;
}

// A colouring page: `strokes` finished strokes of 60 segments (a line and a joint dot each).
std::unique_ptr<Page> makeStrokes(int strokes, bool cached) {
  auto page = std::make_unique<Page>();
  page->assets = std::make_unique<plat::Assets>(fs::temp_directory_path().string());
  // The fixed seed gives the cached and plain runs the same strokes, so their times can be
  // compared.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(300, 1700), y(300, 1200), step(-25, 25);
  auto view = std::make_shared<plat::Group>();
  page->stage.insert(view);
  for (int s = 0; s < strokes; ++s) {
    auto g = std::make_shared<plat::Group>();
    g->cacheContent = cached;
    // A stroke is a random walk from here, each segment moving up to 25 units along each axis and
    // starting where the last one ended.
    double px = x(rng), py = y(rng);
    for (int i = 0; i < 60; ++i) {
      const double nx = px + step(rng), ny = py + step(rng);
      auto l = std::make_shared<plat::Line>(px, py, nx, ny);
      l->strokeWidth = 15;
      l->stroke = {0.9, 0.3, 0.1};
      g->insert(l);
      // The radius is half the stroke width of 15, so the dot rounds the joint between two
      // segments.
      auto c = std::make_shared<plat::Circle>(7.5);
      c->x = nx;
      c->y = ny;
      c->fill = l->stroke;
      g->insert(c);
      px = nx;
      py = ny;
    }
    view->insert(g);
  }
  return page;
}

// Owns the window and renderer. The destructor copes with either being null, which covers the
// early return in drawFrames, and destroys the renderer before its window.
struct Target {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// `drift`: every fifth picture moves each frame (drifting clouds), so still runs are short.
void drawFrames(benchmark::State& state, bool software, int w, int h, int strokes = 0, bool cached = false,
                bool drift = false) {
  // Declaration order matters here: locals are destroyed in reverse, so the tree renderer goes
  // first, then the page, the SDL renderer and window, and last the font that the words were built
  // with.
  render::TtfFont font;
  Target t;
  t.window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN | (software ? 0 : SDL_WINDOW_OPENGL));
  // A failed window also leaves the renderer null, so the one check below catches both failures.
  t.renderer = t.window ? SDL_CreateRenderer(t.window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
  if (!t.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(t.renderer, &info);
  // The label shows which driver SDL actually chose.
  state.SetLabel(info.name);
  auto page = strokes > 0 ? makeStrokes(strokes, cached) : makePage(font);
  render::TreeRenderer tree(t.renderer, *page->assets, font);
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  const auto first = std::chrono::steady_clock::now();
  tree.draw(page->stage, w, h);  // pictures are read and uploaded here, outside the frame timing
  // Reading back one pixel makes SDL carry out its queued drawing, so the first-frame time
  // includes it.
  SDL_RenderReadPixels(t.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  state.counters["first_frame_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  std::vector<double> ms;
  double clock = 0;
  std::vector<plat::DisplayObject*> drifting;
  if (drift && !page->stage.children().empty()) {
    // The cast holds because both page builders insert a plain group as the stage's first child.
    const auto& view = static_cast<const plat::Group&>(*page->stage.children().front());
    // Steps 0 to 35 hit eight pictures, the full background among them. Steps 40 and 45 are
    // sprites and 50 is the word panel, which the kind check leaves out.
    for (std::size_t i = 0; i < view.numChildren(); i += 5)
      if (view.children()[i]->kind == plat::Kind::Image) drifting.push_back(view.children()[i].get());
  }
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    // Virtual time moves one sixtieth of a second per iteration however long the drawing took, so
    // fast and slow renderers animate through the same frames.
    page->clock.set(clock += 1000.0 / 60.0);
    for (auto* o : drifting) o->x += 1;
    tree.draw(page->stage, w, h);
    SDL_RenderReadPixels(t.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);  // waits for the GPU work
    SDL_RenderPresent(t.renderer);
    // Each frame is kept because percentiles need the single samples, not a mean.
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  // With 1000 samples this is index 990; with one sample it is index 0.
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["textures"] = static_cast<double>(tree.stats().textures);
}

}  // namespace

int main(int argc, char** argv) {
  // The hint must be set before SDL_Init, which picks the video driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  // The lambdas capture by value because they run from RunSpecifiedBenchmarks, after these loop
  // variables are gone.
  for (bool sw : {false, true})
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}})
      benchmark::RegisterBenchmark((std::string(sw ? "software/" : "opengl/") + std::to_string(w) + "x" + std::to_string(h)).c_str(),
                                   [=](benchmark::State& s) { drawFrames(s, sw, w, h); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(2.0);
  // Zero strokes selects the picture page, the one with pictures to drift.
  for (bool sw : {false, true})
    benchmark::RegisterBenchmark(sw ? "software/1024x768/drifting" : "opengl/1024x768/drifting",
                                 [=](benchmark::State& s) { drawFrames(s, sw, 1024, 768, 0, false, true); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  for (bool sw : {false, true})
    for (int n : {50, 400})
      for (bool cached : {false, true})
        benchmark::RegisterBenchmark((std::string(sw ? "software" : "opengl") + "/strokes" + std::to_string(n) +
                                      (cached ? "/cached" : "/plain")).c_str(),
                                     [=](benchmark::State& s) { drawFrames(s, sw, 1024, 768, n, cached); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
  // Takes the library's own flags, such as the name filter, out of the arguments before anything
  // runs.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
