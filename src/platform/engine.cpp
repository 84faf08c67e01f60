/*
 * Wires the services to one another and steps them by frame. runDue first replays what fell due
 * since the last frame with the clock set to each item's own time, and the remaining steps then
 * all run at the frame time. Photo, language and quit requests act at once, outside the frame, and
 * leave a trace event.
 */
#include "platform/engine.h"

#include "platform/core/log.h"
#include "platform/display/release_queue.h"

namespace plat {

Group& Engine::addLayer(Group& stage) {
  auto g = std::make_shared<Group>();
  stage.insert(g);
  return *g;
}

// Members are built in the order the class declares them, not in the order of this list, so clock,
// trace and stage have to stay declared above the members that take them here.
Engine::Engine(const EngineConfig& cfg, DeviceServices dev)
    : config(cfg),
      scenes(addLayer(stage)),
      overlay(addLayer(stage)),
      assets(cfg.assetsDir, cfg.language),
      display(clock, assets, dev.font),
      documents(cfg.documentsDir, trace),
      audio(dev.audio, trace),
      dialogs(overlay, dev.font, trace, kCanvasWidth, kCanvasHeight),
      director(clock, trace, scenes, kCanvasWidth, kCanvasHeight),
      input(scenes, dialogs, director),
      recorder(dev.recorder),
      photos(dev.photos),
      audioDevice_(dev.audio) {
  scenes.name = "scenes";
  overlay.name = "dialogs";
  assets.configure(cfg.model, cfg.screenW, cfg.screenH, kCanvasWidth, kCanvasHeight);
  director.onShown = [this] {
    if (!trace.enabled()) return;
    const MemoryUse m = memoryUse();
    trace.emit("memory", {{"textures", m.textures}, {"sounds", m.sounds}, {"layers", m.layers}, {"text", m.text}});
  };
}

MemoryUse Engine::memoryUse() const {
  MemoryUse m = drawMemory ? drawMemory() : MemoryUse{};
  m.sounds += audioDevice_.heldBytes();
  return m;
}

// With a timer due at 90, a tween ending at 95 and t = 100, the timer's callback reads 90, the
// tween's end reads 95, and the clock finishes at 100. Work scheduled by a callback joins the same
// pass if it is due by t.
void Engine::runDue(double t) {
  // A callback that keeps scheduling 0 ms work for itself would never let the frame end.
  constexpr int kMaxPerFrame = 1'000'000;
  enum class DueKind { Timer, Transition, Tween };
  for (int n = 0;; ++n) {
    std::optional<Due> first;
    DueKind kind = DueKind::Timer;
    auto consider = [&](std::optional<Due> d, DueKind k) {
      // The comparison is strict, so when neither item sorts before the other the one considered
      // first stays: timer, then transition, then tween.
      if (d && d->time <= t && (!first || *d < *first)) {
        first = d;
        kind = k;
      }
    };
    consider(timers.nextDue(), DueKind::Timer);
    consider(transitions.nextEnd(), DueKind::Transition);
    consider(tweens.nextEnd(), DueKind::Tween);
    if (!first) break;
    if (n == kMaxPerFrame) {
      log("engine: too much due in one frame; the rest waits for the next frame");
      break;
    }
    // An item overdue from an earlier frame runs at the present time, as the clock must not step
    // back.
    clock.set(std::max(first->time, clock.now()));
    switch (kind) {
      case DueKind::Timer: timers.fireNext(); break;
      case DueKind::Transition: transitions.endNext(); break;
      case DueKind::Tween: tweens.endNext(); break;
    }
  }
  clock.set(t);
}

void Engine::frame(double t) {
  runDue(t);
  transitions.step();
  tweens.step();
  audio.update(t);
  director.update();
  flushReleased();
}

std::optional<std::string> Engine::savePhoto(std::string_view title) {
  auto path = photos.saveCapture(stage, title);
  trace.emit("photo", {{"path", path ? nlohmann::json(*path) : nlohmann::json(nullptr)}, {"ok", path.has_value()}});
  return path;
}

void Engine::setLanguage(const std::string& code) {
  if (code == assets.language()) return;
  assets.setLanguage(code);
  trace.emit("language", {{"language", code}});
  // Called after the assets have switched, so a handler already looks things up in the new
  // language.
  if (onLanguage) onLanguage(code);
}

void Engine::requestQuit() {
  // Repeated requests are traced once, but onQuit hears each of them.
  if (!quit_) trace.emit("quit");
  quit_ = true;
  if (onQuit) onQuit();
}

}  // namespace plat
