/*
 * Builds the devices that startRealTime binds to its engine, and lets the page turn the running
 * book to a scene the director has registered.
 */
#include "backend/web/page_devices.h"

#include "backend/web/web_audio.h"
#include "backend/web/web_recorder.h"
#include "platform/core/log.h"

#include <emscripten.h>

#include <memory>

namespace web {
namespace {
plat::Engine* running = nullptr;  // the real-time book's engine, while realTimeRunning()
}  // namespace

RealTimeDevices pageDevices() {
  auto recorder = std::make_unique<WebRecorder>();
  auto clock = std::make_shared<AudioClock>();
  // Taken before the move below empties `recorder`; d.recorder owns the object, so eachFrame must
  // not be called once that owner is gone.
  WebRecorder* mic = recorder.get();
  RealTimeDevices d;
  d.audio = std::make_unique<WebAudioDevice>();
  d.recorder = std::move(recorder);
  d.bind = [](plat::Engine& e) { running = &e; };
  d.clock = [clock](double pageMs) { return clock->now(pageMs); };
  d.eachFrame = [mic] { mic->pump(); };
  return d;
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE int farmchorus_goto(const char* scene) {
  // `running` is not cleared when a book ends, so realTimeRunning() is asked before the pointer is
  // used.
  if (!web::realTimeRunning() || !web::running || !scene) return 0;
  if (!web::running->director.isRegistered(scene)) {
    plat::log(std::string("page: no scene \"") + scene + "\"");
    return 0;
  }
  web::running->director.gotoScene(scene, plat::Effect::None);
  return 1;
}
