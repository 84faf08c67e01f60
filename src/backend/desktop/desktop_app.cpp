#include "backend/desktop/desktop_app.h"

#include "backend/desktop/capture_recorder.h"
#include "backend/desktop/frame_wake.h"
#include "backend/desktop/hang_up.h"
#include "backend/desktop/mixer_device.h"
#include "render/capture/canvas_photos.h"
#include "render/capture/photo_capture.h"
#include "render/pictures/picture_request.h"
#include "render/text/ttf_font.h"
#include "render/loop/real_time_loop.h"
#include "render/loop/video_start.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

namespace desktop {
namespace {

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
  render::CanvasPhotos canvasPhotos(font);
  plat::PhotoFolder photos(options.photosDir.empty() ? render::defaultPhotosDir() : options.photosDir,
                           render::photoCapture(canvasPhotos.drawer()));

  plat::EngineConfig cfg = options.engine;
  cfg.screenW = outW;
  cfg.screenH = outH;
  cfg.model = "desktop";
  plat::Engine engine(cfg, {font, audio, recorder, photos});
  audio.bindClock(engine.clock);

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
  }
  {
    render::RealTimeLoop::Options o;
    o.name = "desktop";
    o.startedMs = started;
    o.eachFrame = [&] { recorder.pump(); };
    // The audio device's clock, so that words stay with the voice (and a lost device is followed).
    o.clock = [&audio](double wallMs) { return audio.clock().now(wallMs); };
    o.onEvent = [&audio](const SDL_Event& e) { audio.handle(e); };
    o.photos = &canvasPhotos;
    render::RealTimeLoop loop(win.window, win.renderer, engine, font, std::move(o), std::move(firstPictures));
    while (loop.running()) {
      // The wait for the next frame wakes for input, so a tap reaches its handler (and its sound
      // the mixer) at once rather than at the next frame.
      const double frameDue = loop.frame();
      const double wall = loop.wallMs();
      std::optional<double> timerIn;
      if (const auto next = engine.timers.nextDue()) timerIn = next->time - audio.clock().now(wall);
      const double at = nextFrameAt(wall, frameDue, timerIn, render::FramePacer::kPeriodMs);
      SDL_Event e;
      for (double left = at - loop.wallMs(); loop.running() && left > 0; left = at - loop.wallMs()) {
        if (left < 1) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        else if (SDL_WaitEventTimeout(&e, static_cast<int>(left))) loop.handle(e);
      }
    }
  }
  // Ending: sound stops, a recording in progress is discarded (the trace is flushed line by line).
  audio.haltAll();
  book.reset();
  return 0;
}

}  // namespace

int runDesktop(const DesktopOptions& options, const StartBook& startBook) {
  const double started = render::RealTimeLoop::wallMs();
  const HangUpEndsTheBook hangUp;
  if (!render::startVideo("desktop")) return 1;
  const int code = runBook(options, startBook, started);
  IMG_Quit();
  SDL_Quit();
  return code;
}

}  // namespace desktop
