#pragma once
// The book in real time in a window: one frame at a time, the same for the desktop (which waits
// for the next frame with SDL_WaitEventTimeout) and the browser (one frame per animation frame).
// A frame takes the window's events, runs the engine's frame, preloads the next page, brings the
// kept frame up to date and presents it when anything changed, and tells when the next is due. A
// page turn to a page not preloaded waits at its start while its pictures are read and uploaded a
// few a frame (WaitingTurn), drawn meanwhile from what is read (TreeRenderer::setComingIn).
#include "render/capture/canvas_photos.h"
#include "render/input/window_input.h"
#include "render/loop/frame_pacer.h"
#include "render/loop/frame_stats.h"
#include "render/loop/frame_trace.h"
#include "render/loop/unshown_views.h"
#include "render/loop/waiting_turn.h"
#include "render/tree/frame_composer.h"
#include "render/tree/tree_renderer.h"
#include "platform/engine.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace render {

class RealTimeLoop {
 public:
  struct Options {
    std::string name;        // "desktop", "web": the loop's log lines start with it
    double startedMs = 0;    // when the program started (wallMs()), for the first frame's line
    FrameComposer::Keep keep = FrameComposer::Keep::Probe;
    // The engine's time at a wall time (ms); empty: the wall clock since the loop began.
    std::function<double(double wallMs)> clock;
    std::function<void()> eachFrame;  // after each engine frame (the recorder takes its samples)
    std::function<void(const SDL_Event&)> onEvent;  // every window event first (device events)
    bool closeQuits = true;  // closing the window asks the book to quit
    CanvasPhotos* photos = nullptr;  // bound to this window's renderer while the loop lives
  };

  // `readAhead`: the first page's pictures, read while the window opened.
  RealTimeLoop(SDL_Window* window, SDL_Renderer* renderer, plat::Engine& engine, TtfFont& font, Options options,
               TextureCache readAhead = TextureCache());
  ~RealTimeLoop();  // logs the frames' figures
  RealTimeLoop(const RealTimeLoop&) = delete;
  RealTimeLoop& operator=(const RealTimeLoop&) = delete;

  // One frame; returns when the next is due (wallMs()). A frame known to cost more (a moving page
  // turn, pictures to upload, a preload of what is not ready) is due at once.
  double frame();
  // An event that came between frames.
  void handle(const SDL_Event& e);
  // False once the engine asked to quit.
  bool running() const { return running_; }
  static double wallMs();

 private:
  void handle(const SDL_Event& e, double engineMs);
  double engineTime(double wall) const { return options_.clock ? options_.clock(wall) : wall - t0_; }
  bool preloadsNow() const;

  SDL_Renderer* renderer_;
  plat::Engine& engine_;
  Options options_;
  TreeRenderer tree_;
  FrameComposer composer_;
  WaitingTurn waitingTurn_;
  UnshownViews unshown_;
  WindowInput input_;
  FramePacer pacer_;
  FrameStats stats_;
  FrameTrace frameTrace_;
  int outW_ = 0, outH_ = 0;
  std::string shownScene_;
  int trimIn_ = 0;          // frames until freed memory goes back, after a page change
  bool preloaded_ = false;  // the last preload found every view to preload ready
  bool exposed_ = false;    // the window wants its pixels again though nothing changed
  bool running_ = true;
  unsigned long long presented_ = 0;
  double t0_ = 0;
};

}  // namespace render
