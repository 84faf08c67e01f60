#include "backend/web/realtime.h"

#include "render/capture/capture.h"
#include "render/input/window_input.h"
#include "render/tree/frame_composer.h"
#include "render/capture/photo_capture.h"
#include "render/tree/tree_renderer.h"
#include "render/text/ttf_font.h"
#include "render/loop/unshown_views.h"
#include "render/loop/video_start.h"
#include "backend/web/web_photos.h"
#include "platform/core/log.h"
#include "platform/input/keys.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

namespace web {
namespace {

double nowMs() { return emscripten_get_now(); }

// Everything the running book needs, in the order it is built; torn down in reverse.
struct Session {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  render::TtfFont font;
  RealTimeDevices devices;
  std::unique_ptr<render::TreeRenderer> photoTree;
  std::unique_ptr<plat::PhotoLibrary> photos;
  std::unique_ptr<plat::Engine> engine;
  std::unique_ptr<render::TreeRenderer> tree;
  std::unique_ptr<render::FrameComposer> composer;
  std::unique_ptr<render::WindowInput> input;
  render::UnshownViews unshown;
  std::shared_ptr<void> book;
  double started = 0, t0 = 0;
  unsigned long long frames = 0;
  bool running = true, exposed = true;
  std::function<void()> onEnded;

  ~Session() {
    if (engine) {
      engine->onQuit = nullptr;
      engine->drawMemory = nullptr;
    }
    book.reset();
    input.reset();
    composer.reset();
    tree.reset();
    engine.reset();
    photos.reset();
    photoTree.reset();
    devices = {};
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

Session* session = nullptr;

void outputSize(int& w, int& h) { SDL_GetRendererOutputSize(session->renderer, &w, &h); }

void step() {
  Session& s = *session;
  const double frameStart = nowMs();
  const double t = s.devices.clock ? s.devices.clock(frameStart) : frameStart - s.t0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      s.tree->targetsLost();
      s.composer->targetsLost();
    }
    if (e.type == SDL_WINDOWEVENT) s.exposed = true;
    s.input->handle(e, t);  // a browser tab is closed by the browser, not by a quit event
  }
  s.engine->frame(t);
  if (s.devices.eachFrame) s.devices.eachFrame();
  int w = 0, h = 0;
  outputSize(w, h);
  const auto toPreload = s.unshown.take(s.engine->director);
  if (s.frames % 10 == 0)
    for (const auto& v : toPreload) s.tree->preload(*v, w, h);
  const bool changed = s.composer->compose(s.engine->stage, w, h, s.engine->director.effectMoved());
  if (changed || s.exposed) {
    s.composer->show();
    SDL_RenderPresent(s.renderer);
    s.exposed = false;
  }
  if (++s.frames == 1) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    char line[160];
    std::snprintf(line, sizeof line, "web: %dx%d pixels, %s renderer, first frame after %.0f ms", w, h, info.name,
                  nowMs() - s.started);
    plat::log(line);
  }
  if (!s.running) {
    emscripten_cancel_main_loop();
    const auto ended = s.onEnded;
    delete session;
    session = nullptr;
    plat::log("web: the book ended");
    if (ended) ended();
  }
}

}  // namespace

bool startRealTime(const RealTimeOptions& o, const StartBook& startBook) {
  if (session) return true;
  const double started = nowMs();
  if (!render::startVideo("web")) return false;
  auto s = std::make_unique<Session>();
  s->started = started;
  s->onEnded = o.onEnded;
  // The window takes the canvas's size on the page (the page's style stretches the canvas over
  // the viewport, as the desktop stretches the book over its window), and follows it when the
  // page is resized; its pixels are the device's.
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 || cssH < 1) {
    cssW = 1024;
    cssH = 768;
  }
  s->window = SDL_CreateWindow("Farm Chorus", 0, 0, static_cast<int>(cssW), static_cast<int>(cssH),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (s->window) s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!s->renderer) {
    plat::log(std::string("web: no canvas renderer: ") + SDL_GetError());
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s->renderer, &w, &h);
  s->devices = o.makeDevices();
  Session* raw = s.get();
  // Saved into the page's memory, then offered as a download.
  s->photos = std::make_unique<WebPhotos>(std::make_unique<plat::PhotoFolder>(o.photosDir, render::photoCapture([raw](const plat::Group& stage) -> SDL_Surface* {
    // A renderer of its own: its textures are made at canvas size.
    raw->photoTree = std::make_unique<render::TreeRenderer>(raw->renderer, raw->engine->assets, raw->font);
    SDL_Surface* surface = render::renderToSurface(raw->renderer, *raw->photoTree, stage, 2048, 1536);
    raw->photoTree.reset();
    return surface;
  })));
  plat::EngineConfig cfg;
  cfg.assetsDir = o.assetsDir;
  cfg.documentsDir = o.documentsDir;
  cfg.screenW = w;
  cfg.screenH = h;
  cfg.model = "desktop";
  cfg.language = o.language;
  s->engine = std::make_unique<plat::Engine>(cfg, plat::DeviceServices{s->font, *s->devices.audio, *s->devices.recorder, *s->photos});
  if (s->devices.bind) s->devices.bind(*s->engine);
  if (o.onTrace) s->engine->trace.setSink(o.onTrace);
  s->tree = std::make_unique<render::TreeRenderer>(s->renderer, s->engine->assets, s->font);
  // WebGL clears the canvas's buffer once the page shows it: the kept frame lives in a texture.
  s->composer = std::make_unique<render::FrameComposer>(s->renderer, *s->tree, render::FrameComposer::Keep::Texture);
  s->engine->drawMemory = [raw] { return raw->tree->memory(); };
  s->input = std::make_unique<render::WindowInput>(s->engine->input, s->window);
  s->engine->onQuit = [raw] { raw->running = false; };
  s->book = startBook(*s->engine);
  s->t0 = nowMs();
  session = s.release();
  emscripten_set_main_loop(step, 0, 0);
  return true;
}

bool realTimeRunning() { return session != nullptr; }

void pressBackKey() {
  if (!session) return;
  session->engine->input.key(plat::Key::Back, plat::KeyPhase::Down);
  session->engine->input.key(plat::Key::Back, plat::KeyPhase::Up);
}

}  // namespace web
