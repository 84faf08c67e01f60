/*
 * Translates SDL events into touches, keys and shakes on the engine's input. handle() measures the
 * window and its output afresh for every event, so positions follow a resize. The mouse is touch
 * 0, reported only between a press and its release; fingers get ids from 1 upwards, held in
 * fingers_ from down to up. Losing the focus cancels both, after which their late motion and
 * release events match no state and are dropped.
 */
#include "render/input/window_input.h"

#include "render/input/input_map.h"

namespace render {

using plat::TouchPhase;

WindowInput::WindowInput(plat::Input& input, SDL_Window* window, SDL_Renderer* renderer)
    : input_(input), window_(window), renderer_(renderer) {
  openAccelerometer();
}

WindowInput::~WindowInput() {
  if (accel_) SDL_SensorClose(accel_);
}

void WindowInput::openAccelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  // Stops at the first accelerometer that opens. With none, accel_ stays null and only the S key
  // shakes.
  for (int i = 0; i < SDL_NumSensors() && !accel_; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accel_ = SDL_SensorOpen(i);
}

void WindowInput::cancelTouches() {
  if (mouseDown_) input_.touch(TouchPhase::Cancelled, 0, 0, 0);
  mouseDown_ = false;
  for (const auto& [f, id] : fingers_) input_.touch(TouchPhase::Cancelled, 0, 0, id);
  fingers_.clear();
}

bool WindowInput::handle(const SDL_Event& e, double nowMs) {
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouches();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes from touches are skipped, since the finger events report the
      // same contact.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const auto p = windowToCanvas(e.button.x, e.button.y, winW, winH, outW, outH);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) break;  // a press or release we never saw begin
      mouseDown_ = down;
      input_.touch(down ? TouchPhase::Began : TouchPhase::Ended, p.x, p.y, 0);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        const auto p = windowToCanvas(e.motion.x, e.motion.y, winW, winH, outW, outH);
        input_.touch(TouchPhase::Moved, p.x, p.y, 0);
      }
      break;
    case SDL_FINGERDOWN: {
      // A new id for each contact, even when SDL reuses a fingerId after a finger lifts.
      const int id = nextFinger_++;
      fingers_[e.tfinger.fingerId] = id;
      // Finger positions arrive as 0..1, so the window's size serves only where the output size is
      // unknown.
      const auto p = normalisedToCanvas(e.tfinger.x, e.tfinger.y, outW > 0 ? outW : winW, outH > 0 ? outH : winH);
      input_.touch(TouchPhase::Began, p.x, p.y, id);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      const int id = it->second;
      const auto p = normalisedToCanvas(e.tfinger.x, e.tfinger.y, outW > 0 ? outW : winW, outH > 0 ? outH : winH);
      // The id was copied out above because erasing invalidates the iterator.
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      input_.touch(e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p.x, p.y, id);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key gives one Down, not a stream of them.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      if (auto key = hardwareKey(e.key.keysym.sym)) {
        // Unhandled keys keep their default action, which on a desktop is the system's own.
        input_.key(*key, down ? plat::KeyPhase::Down : plat::KeyPhase::Up);
      } else if (down && e.key.keysym.sym == SDLK_s && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        input_.shake();
      }
      break;
    }
    case SDL_SENSORUPDATE:
      if (accel_ && e.sensor.which == SDL_SensorGetInstanceID(accel_) &&
          shake_.feed(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2], nowMs))
        input_.shake();
      break;
    default: break;
  }
  return true;
}

}  // namespace render
