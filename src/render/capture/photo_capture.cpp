/*
 * Chooses the desktop's photo folder from the environment and joins a drawing function to the PNG
 * writer as one capture callback.
 */
#include "render/capture/photo_capture.h"

#include "render/capture/capture.h"

#include <cstdlib>

namespace render {

std::string defaultPhotosDir() {
  std::string base;
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) {
    base = x;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/Pictures";
  }
  return base + "/Farm Chorus";
}

plat::PhotoFolder::Capture photoCapture(DrawStage draw) {
  return [draw = std::move(draw)](const plat::Group& stage, const std::string& pngFile) {
    // An empty `draw` passes on a null surface, which writePicture logs and reports as a failure.
    return writePicture(draw ? draw(stage) : nullptr, pngFile);
  };
}

}  // namespace render
