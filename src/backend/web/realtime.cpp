#include "backend/web/realtime.h"

#include "render/capture/canvas_photos.h"
#include "render/capture/photo_capture.h"
#include "render/loop/real_time_loop.h"
#include "render/loop/video_start.h"
#include "render/text/ttf_font.h"
#include "backend/web/browser_pictures.h"
#include "backend/web/web_photos.h"
#include "platform/core/log.h"
#include "platform/input/keys.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace web {
namespace {

// Everything the running book needs, in the order it is built; torn down in reverse.
struct Session {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  render::TtfFont font;
  RealTimeDevices devices;
  render::CanvasPhotos canvasPhotos{font};
  std::unique_ptr<plat::PhotoLibrary> photos;
  std::unique_ptr<plat::Engine> engine;
  std::shared_ptr<void> book;
  std::unique_ptr<render::RealTimeLoop> loop;
  std::function<void()> onEnded;

  ~Session() {
    loop.reset();
    book.reset();
    engine.reset();
    photos.reset();
    devices = {};
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

Session* session = nullptr;

// One frame per browser frame: the browser paces them, so when the next is due goes unused.
void step() {
  session->loop->frame();
  if (session->loop->running()) return;
  // The book quit (the exit dialog's "YES"): the page's canvas stays, and the page may start it again.
  emscripten_cancel_main_loop();
  const auto ended = session->onEnded;
  delete session;
  session = nullptr;
  plat::log("web: the book ended");
  if (ended) ended();
}

}  // namespace

bool startRealTime(const RealTimeOptions& o, const StartBook& startBook) {
  if (session) return true;
  const double started = render::RealTimeLoop::wallMs();
  if (!render::startVideo("web")) return false;
  auto s = std::make_unique<Session>();
  s->onEnded = o.onEnded;
  // The window takes the canvas's size on the page (the page's style spreads the canvas over the
  // viewport, and the renderer fits the book inside it, as on a desktop window), and follows it
  // when the page is resized; its pixels are the device's.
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
  // Saved into the page's memory, then offered as a download.
  s->photos = std::make_unique<WebPhotos>(
      std::make_unique<plat::PhotoFolder>(o.photosDir, render::photoCapture(s->canvasPhotos.drawer())));
  plat::EngineConfig cfg;
  cfg.assetsDir = o.assetsDir;
  cfg.documentsDir = o.documentsDir;
  cfg.screenW = w;
  cfg.screenH = h;
  cfg.model = "desktop";
  cfg.language = o.language;
  s->engine = std::make_unique<plat::Engine>(cfg, plat::DeviceServices{s->font, *s->devices.audio, *s->devices.recorder, *s->photos});
  if (s->devices.bind) s->devices.bind(*s->engine);
  // A scene is made once the files it reads are in the page's file system; no read waits for
  // the network (farmchorus_api.js fetches them first, shows the loading sign, gives up at last).
  s->engine->director.holdCreate = [](const std::string& scene, bool turn) {
    return EM_ASM_INT({ return Module.farmchorusFiles ? Module.farmchorusFiles.waiting(UTF8ToString($0), $1) : 0; },
                      scene.c_str(), turn ? 1 : 0) != 0;
  };
  if (o.onTrace) s->engine->trace.setSink(o.onTrace);
  s->engine->onLanguage = o.onLanguage;
  s->book = startBook(*s->engine);
  render::RealTimeLoop::Options lo;
  lo.name = "web";
  lo.startedMs = started;
  // WebGL clears the canvas's buffer once the page shows it: the kept frame lives in a texture.
  lo.keep = render::FrameComposer::Keep::Texture;
  lo.clock = s->devices.clock;  // the audio clock, so that words stay with the voice
  lo.eachFrame = s->devices.eachFrame;
  lo.closeQuits = false;  // a browser tab is closed by the browser, not by the book
  lo.photos = &s->canvasPhotos;
  // Pictures read ahead are decoded by the browser, off the main thread.
  render::TextureCache pictures(nullptr, render::kOpenGlPictureFormat, std::make_shared<BrowserPictures>());
  s->loop = std::make_unique<render::RealTimeLoop>(s->window, s->renderer, *s->engine, s->font, std::move(lo),
                                                   std::move(pictures));
  session = s.release();
  emscripten_set_main_loop(step, 0, 0);
  return true;
}

bool realTimeRunning() { return session != nullptr; }

void pressBackKey() {
  if (!session) return;
  // Both phases are sent in one call, with no engine frame between them. A quit raised by the
  // first cannot destroy the Session before the second, since onQuit only clears a flag.
  session->engine->input.key(plat::Key::Back, plat::KeyPhase::Down);
  session->engine->input.key(plat::Key::Back, plat::KeyPhase::Up);
}

}  // namespace web
