#pragma once
// Starting SDL for a window of the book (desktop or browser page): input and scaling hints, then
// video, events and the picture decoders.
#include <string>

namespace render {

// False when SDL's video does not start (logged, prefixed with `who`).
bool startVideo(const std::string& who);

}  // namespace render
