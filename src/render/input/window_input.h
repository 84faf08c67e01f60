#pragma once
// SDL events to engine input: the mouse as one finger, touch fingers as many, hardware keys, and
// shakes from the accelerometer or the S key.
#include "render/input/shake_detector.h"
#include "platform/input/input.h"

#include <SDL.h>

#include <map>

namespace render {

class WindowInput {
 public:
  // Points are placed as `renderer` draws the canvas on its output.
  WindowInput(plat::Input& input, SDL_Window* window, SDL_Renderer* renderer);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Handles one event; returns false when it asks to close the app.
  bool handle(const SDL_Event& e, double nowMs);
  // Ends every touch in progress as cancelled (the window lost the focus).
  void cancelTouches();

 private:
  void openAccelerometer();
  plat::Input& input_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> engine touch id (1, 2, ...)
  int nextFinger_ = 1;
  SDL_Sensor* accel_ = nullptr;
  ShakeDetector shake_;
};

}  // namespace render
