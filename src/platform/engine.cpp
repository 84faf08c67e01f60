#include "platform/engine.h"

#include "platform/display/release_queue.h"

namespace plat {

Group& Engine::addLayer(Group& stage) {
  auto g = std::make_shared<Group>();
  stage.insert(g);
  return *g;
}

Engine::Engine(const EngineConfig& cfg, DeviceServices dev)
    : config(cfg),
      scenes(addLayer(stage)),
      overlay(addLayer(stage)),
      assets(cfg.assetsDir),
      display(clock, assets, dev.font),
      documents(cfg.documentsDir, trace),
      audio(dev.audio, trace),
      dialogs(overlay, dev.font, trace, kCanvasW, kCanvasH),
      director(clock, trace, scenes, kCanvasW, kCanvasH),
      input(scenes, dialogs, director),
      recorder(dev.recorder),
      photos(dev.photos),
      audioDevice_(dev.audio) {
  scenes.name = "scenes";
  overlay.name = "dialogs";
  assets.configure(cfg.model, cfg.screenW, cfg.screenH, kCanvasW, kCanvasH);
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

void Engine::frame(double t) {
  timers.advanceTo(t);
  transitions.step();
  tweens.step();
  audio.update(t);
  director.update();
  flushReleased();
}

std::optional<std::string> Engine::savePhoto() {
  auto path = photos.saveCapture(stage);
  trace.emit("photo", {{"path", path ? nlohmann::json(*path) : nlohmann::json(nullptr)}, {"ok", path.has_value()}});
  return path;
}

void Engine::requestQuit() {
  if (!quit_) trace.emit("quit");
  quit_ = true;
  if (onQuit) onQuit();
}

}  // namespace plat
