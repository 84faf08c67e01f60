#include "render/loop/real_time_loop.h"

#include "render/loop/heap_return.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace render {

double RealTimeLoop::wallMs() {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

RealTimeLoop::RealTimeLoop(SDL_Window* window, SDL_Renderer* renderer, plat::Engine& engine, TtfFont& font,
                           Options options, TextureCache readAhead)
    : renderer_(renderer),
      engine_(engine),
      options_(std::move(options)),
      tree_(renderer, engine.assets, font, std::move(readAhead)),
      composer_(renderer, tree_, options_.keep),
      // A turn to a page that was not preloaded waits at its start while its pictures are read
      // and frames upload them a few at a time; the outgoing page goes on meanwhile, and no frame
      // waits for a file. Half a screen of its layers a frame is what the driver draws between
      // two frames with one llvmpipe thread.
      waitingTurn_([this](const plat::Group& incoming) { return tree_.preload(incoming, outW_, outH_, true, 0.5); }),
      input_(engine.input, window, renderer),
      frameTrace_(engine.trace) {
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  engine_.drawMemory = [this] { return tree_.memory(); };
  engine_.director.holdEffect = [this](const plat::Group& incoming) { return waitingTurn_.waits(incoming); };
  engine_.onQuit = [this] { running_ = false; };
  if (options_.photos) options_.photos->bind(renderer_, &engine_.assets);
  // Binds what is read and starts the rest; the first frame waits for its layers anyway.
  tree_.preload(engine_.stage, outW_, outH_, true, 1.0);
  t0_ = wallMs();
}

RealTimeLoop::~RealTimeLoop() {
  char line[220];
  std::snprintf(line, sizeof line,
                "%s: %llu frames; update and draw p50 %.2f ms, p99 %.2f ms; %llu presented, %llu drawn in full",
                options_.name.c_str(), stats_.count(), stats_.percentile(0.5), stats_.percentile(0.99), presented_,
                static_cast<unsigned long long>(composer_.stats().full));
  plat::log(line);
  if (options_.photos) options_.photos->bind(nullptr, nullptr);
  engine_.onQuit = nullptr;
  engine_.drawMemory = nullptr;
  engine_.director.holdEffect = nullptr;
}

void RealTimeLoop::handle(const SDL_Event& e) {
  // An event between frames is dispatched at its own moment: a sound a tap starts begins at its
  // start, not as far into it as the last frame is old. The clock goes back to the frame's time
  // after, so that timers due meanwhile still fire at their own times in the next frame.
  const double frameTime = engine_.clock.now();
  engine_.clock.set(std::max(frameTime, engineTime(wallMs())));
  handle(e, engine_.clock.now());
  engine_.clock.set(frameTime);
}

void RealTimeLoop::handle(const SDL_Event& e, double engineMs) {
  if (options_.onEvent) options_.onEvent(e);
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    tree_.targetsLost();
    composer_.targetsLost();
  }
  if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    exposed_ = true;
  if (!input_.handle(e, engineMs) && options_.closeQuits) engine_.requestQuit();  // the window was closed
}

// Every tenth frame preloads, but none of a page turn's, whose frames draw everything already.
bool RealTimeLoop::preloadsNow() const { return stats_.count() % 10 == 0 && !engine_.director.changing(); }

double RealTimeLoop::frame() {
  const double frameStart = wallMs();
  const double t = engineTime(frameStart);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, t);
  engine_.frame(t);
  if (options_.eachFrame) options_.eachFrame();
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  plat::Director& director = engine_.director;
  tree_.setComingIn(director.heldView().get());
  // Scenes made but not shown (the preloaded next page) get their pictures ahead of time.
  const auto toPreload = unshown_.take(director);
  if (preloadsNow()) {
    preloaded_ = true;
    for (const auto& v : toPreload) preloaded_ = tree_.preload(*v, outW_, outH_) && preloaded_;
  }
  // Only what changed is drawn, and a frame in which nothing did is not presented; a scene
  // effect moves everything, so it is drawn in full once it moves (not while it waits, nor in
  // the frame it starts, which follows a frame paced as usual).
  const bool changed = composer_.compose(engine_.stage, outW_, outH_, director.effectMoved());
  const double presentAt = wallMs();
  const bool presents = changed || exposed_;
  if (presents) {
    composer_.show();
    SDL_RenderPresent(renderer_);
    ++presented_;
    exposed_ = false;
  }
  const double done = wallMs();
  stats_.add(presentAt - frameStart);
  frameTrace_.frame(done, presents);
  waitingTurn_.afterPresent(director.heldView().get());
  if (director.current() != shownScene_) {
    shownScene_ = director.current();
    trimIn_ = 40;  // once the outgoing page's pictures are let go
  }
  if (trimIn_ > 0 && --trimIn_ == 0) returnFreedMemory();
  if (stats_.count() == 1) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    char line[200];
    std::snprintf(line, sizeof line, "%s: %dx%d pixels, %s renderer, first frame after %.0f ms", options_.name.c_str(),
                  outW_, outH_, info.name, done - options_.startedMs);
    plat::log(line);
  }
  // Frames known to cost more follow at once: those of a moving page turn, one that uploads
  // pictures, and one that preloads what is not ready. A turn waiting for its pictures to be read
  // is paced, leaving the cores to reading.
  const bool preloadNext = !preloaded_ && preloadsNow();  // counted past this frame: the next one
  const bool turning = director.changing() && !director.heldView();
  const bool heavyNext = turning || tree_.uploadsWaiting() || preloadNext;
  return done + pacer_.sleepAfter(frameStart, presentAt, done, heavyNext);
}

}  // namespace render
