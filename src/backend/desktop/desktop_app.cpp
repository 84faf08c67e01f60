#include "backend/desktop/desktop_app.h"

#include "render/capture/capture.h"
#include "backend/desktop/capture_recorder.h"
#include "backend/desktop/hang_up.h"
#include "render/input/window_input.h"
#include "render/tree/frame_composer.h"
#include "render/loop/frame_pacer.h"
#include "render/loop/frame_stats.h"
#include "render/loop/frame_trace.h"
#include "render/loop/heap_return.h"
#include "backend/desktop/mixer_device.h"
#include "render/capture/photo_capture.h"
#include "render/pictures/picture_request.h"
#include "render/tree/tree_renderer.h"
#include "render/text/ttf_font.h"
#include "render/loop/unshown_views.h"
#include "render/loop/video_start.h"
#include "render/loop/waiting_turn.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <tuple>
#include <utility>

namespace desktop {
namespace {

double nowMs() { return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// The window and its renderer, released in the right order.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// The window's size: the desktop's for full screen, so that it covers the screen even where no
// window manager carries out the full-screen request.
std::pair<int, int> windowSize(const DesktopOptions& o) {
  if (o.windowW > 0 && o.windowH > 0) return {o.windowW, o.windowH};
  SDL_DisplayMode desk{};
  if (SDL_GetDesktopDisplayMode(0, &desk) == 0) return {desk.w, desk.h};
  return {1024, 768};
}

// Whether SDL will draw with OpenGL: its first choice, unless a driver is named.
bool drawsWithOpenGl() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !driver || std::string(driver).rfind("opengl", 0) == 0;
}

bool openWindow(const DesktopOptions& o, Window& w) {
  const bool full = o.windowW <= 0 || o.windowH <= 0;
  // Made for OpenGL when it will draw: else starting the renderer would replace the window by
  // another one, which a window id found meanwhile no longer names.
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE) |
                       (drawsWithOpenGl() ? SDL_WINDOW_OPENGL : 0);
  const auto [width, height] = windowSize(o);
  w.window = SDL_CreateWindow("Farm Chorus", full ? 0 : SDL_WINDOWPOS_CENTERED, full ? 0 : SDL_WINDOWPOS_CENTERED,
                              width, height, flags);
  if (!w.window) {
    plat::log(std::string("desktop: cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
  return true;
}

// Starting the renderer (its graphics context) takes most of a window's start-up.
bool openRenderer(Window& w) {
  if (!w.window) return false;
  w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!w.renderer) {
    plat::log(std::string("desktop: no renderer: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

std::string defaultDocumentsDir() {
  char* p = SDL_GetPrefPath("", "Farm Chorus");
  if (!p) {
    plat::log("desktop: no per-user folder; documents go to the current folder");
    return ".";
  }
  std::string dir = p;
  SDL_free(p);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string defaultAssetsDir(const std::string& buildAssets) {
  std::error_code ec;
  if (std::filesystem::is_directory(buildAssets, ec)) return buildAssets;
  if (char* base = SDL_GetBasePath()) {
    const std::string installed = std::string(base) + "../share/farmchorus/assets";
    SDL_free(base);
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return buildAssets;
}

namespace {

// The book in its window, until it quits; the exit code.
int runBook(const DesktopOptions& options, const StartBook& startBook, double started) {
  Window win;  // outlives everything drawing in it
  // The book is made for the window's size before the window and its renderer exist, so that
  // the first page's pictures are read meanwhile.
  int outW = 0, outH = 0;
  std::tie(outW, outH) = windowSize(options);

  render::TtfFont font;
  MixerDevice audio;
  CaptureRecorder recorder;
  std::unique_ptr<render::TreeRenderer> photoTree;
  const plat::Assets* assets = nullptr;
  plat::PhotoFolder photos(options.photosDir.empty() ? render::defaultPhotosDir() : options.photosDir,
                           render::photoCapture([&](const plat::Group& stage) -> SDL_Surface* {
                             // A renderer of its own: its textures are made at canvas size.
                             if (!photoTree) photoTree = std::make_unique<render::TreeRenderer>(win.renderer, *assets, font);
                             SDL_Surface* s = render::renderToSurface(win.renderer, *photoTree, stage, 2048, 1536);
                             photoTree.reset();
                             return s;
                           }));

  plat::EngineConfig cfg = options.engine;
  cfg.screenW = outW;
  cfg.screenH = outH;
  cfg.model = "desktop";
  plat::Engine engine(cfg, {font, audio, recorder, photos});
  assets = &engine.assets;

  if (!options.traceFile.empty()) engine.trace.toFile(options.traceFile);

  // The book is made, and its first page's pictures start being read (the largest first), while
  // this thread opens the window and starts its renderer; nothing else touches the engine meanwhile.
  render::TextureCache firstPictures(nullptr, drawsWithOpenGl() ? render::kOpenGlPictureFormat : Uint32{SDL_PIXELFORMAT_ARGB8888});
  auto making = std::async(std::launch::async, [&, w = outW, h = outH] {
    std::shared_ptr<void> made = startBook(engine);
    firstPictures.readAll(render::picturesOf(engine.stage, w, h));
    return made;
  });
  const bool drawing = openWindow(options, win) && openRenderer(win);
  std::shared_ptr<void> book = making.get();
  if (!drawing) return 1;
  if (int w = 0, h = 0; SDL_GetRendererOutputSize(win.renderer, &w, &h) == 0 && (w != outW || h != outH)) {
    // A high-density screen: the pictures are read again at its size.
    plat::log("desktop: the window has " + std::to_string(w) + "x" + std::to_string(h) + " pixels, not " +
              std::to_string(outW) + "x" + std::to_string(outH));
    outW = w;
    outH = h;
  }
  render::TreeRenderer tree(win.renderer, engine.assets, font, std::move(firstPictures));
  render::FrameComposer composer(win.renderer, tree);
  bool exposed = false;  // the window wants its pixels again though nothing changed
  engine.drawMemory = [&] { return tree.memory(); };
  // A turn to a page that was not preloaded waits at its start while workers read the page's
  // pictures and frames upload them a few at a time; the outgoing page goes on meanwhile, and
  // no frame waits for a file. Half a screen of its layers a frame is what the driver draws
  // between two frames with one llvmpipe thread.
  render::WaitingTurn waitingTurn([&](const plat::Group& incoming) { return tree.preload(incoming, outW, outH, true, 0.5); });
  engine.director.holdEffect = [&](const plat::Group& incoming) { return waitingTurn.waits(incoming); };
  render::UnshownViews unshown;
  std::string shownScene;
  int trimIn = 0;  // frames until freed memory goes back, after a page change
  render::WindowInput input(engine.input, win.window);
  render::FramePacer pacer;
  bool preloaded = false;  // the last preload found every view to preload ready
  bool running = true;
  engine.onQuit = [&] { running = false; };
  // Binds what is read and starts the rest; the first frame waits for its layers anyway.
  tree.preload(engine.stage, outW, outH, true, 1.0);

  const double t0 = nowMs();
  auto handle = [&](const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      tree.targetsLost();
      composer.targetsLost();
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
    if (!input.handle(e, nowMs() - t0)) engine.requestQuit();  // the window was closed
  };
  render::FrameStats stats;
  // Every tenth frame preloads, but none of a page turn's.
  auto preloadsNow = [&] { return stats.count() % 10 == 0 && !engine.director.changing(); };
  unsigned long long presented = 0;
  render::FrameTrace frameTrace(engine.trace);
  while (running) {
    const double frameStart = nowMs();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    engine.frame(frameStart - t0);
    recorder.pump();
    SDL_GetRendererOutputSize(win.renderer, &outW, &outH);
    tree.setComingIn(engine.director.heldView().get());
    // Scenes made but not shown (the preloaded next page) get their pictures ahead of time, but
    // not during a page turn, whose frames draw everything already.
    const auto toPreload = unshown.take(engine.director);
    if (preloadsNow()) {
      preloaded = true;
      for (const auto& v : toPreload) preloaded = tree.preload(*v, outW, outH) && preloaded;
    }
    // Only what changed is drawn, and a frame in which nothing did is not presented; a scene
    // effect moves everything, so it is drawn in full once it moves (not while it waits, nor in
    // the frame it starts, which follows a frame paced as usual).
    const bool moving = engine.director.effectMoved();
    const bool changed = composer.compose(engine.stage, outW, outH, moving);
    const double presentAt = nowMs();
    const bool presents = changed || exposed;
    if (presents) {
      composer.show();
      SDL_RenderPresent(win.renderer);
      ++presented;
      exposed = false;
    }
    const double done = nowMs();
    stats.add(presentAt - frameStart);
    frameTrace.frame(done, presents);
    waitingTurn.afterPresent(engine.director.heldView().get());
    if (engine.director.current() != shownScene) {
      shownScene = engine.director.current();
      trimIn = 40;  // once the outgoing page's pictures are let go
    }
    if (trimIn > 0 && --trimIn == 0) render::returnFreedMemory();
    if (stats.count() == 1) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(win.renderer, &info);
      char line[200];
      std::snprintf(line, sizeof line, "desktop: %dx%d pixels, %s renderer, first frame after %.0f ms", outW, outH,
                    info.name, done - started);
      plat::log(line);
    }
    // The wait for the next frame wakes for input, so a tap reaches its handler (and its sound
    // the mixer) at once rather than at the next frame. Frames known to cost more follow at once:
    // those of a moving page turn, one that uploads pictures, and one that preloads what is not
    // ready. A turn waiting for its pictures to be read is paced, leaving the cores to reading.
    const bool preloadNext = !preloaded && preloadsNow();  // counted past this frame: the next one
    const bool turning = engine.director.changing() && !engine.director.heldView();
    const bool heavyNext = turning || tree.uploadsWaiting() || preloadNext;
    const double until = done + pacer.sleepAfter(frameStart, presentAt, done, heavyNext);
    for (double left = until - nowMs(); running && left >= 1; left = until - nowMs())
      if (SDL_WaitEventTimeout(&e, static_cast<int>(left))) handle(e);
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "desktop: %llu frames; update and draw p50 %.2f ms, p99 %.2f ms; %llu presented, %llu drawn in full",
                stats.count(), stats.percentile(0.5), stats.percentile(0.99), presented,
                static_cast<unsigned long long>(composer.stats().full));
  plat::log(line);
  // Ending: sound stops, a recording in progress is discarded (the trace is flushed line by line).
  audio.haltAll();
  engine.onQuit = nullptr;
  engine.drawMemory = nullptr;
  engine.director.holdEffect = nullptr;
  book.reset();
  return 0;
}

}  // namespace

int runDesktop(const DesktopOptions& options, const StartBook& startBook) {
  const double started = nowMs();
  const HangUpEndsTheBook hangUp;
  if (!render::startVideo("desktop")) return 1;
  const int code = runBook(options, startBook, started);
  IMG_Quit();
  SDL_Quit();
  return code;
}

}  // namespace desktop
