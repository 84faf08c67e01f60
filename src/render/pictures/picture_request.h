#pragma once
// Which picture an image or sprite is drawn from, and at how many pixels on the output. One rule
// for the renderer's binding and for reading a page's pictures before any renderer exists.
#include "platform/display/object.h"

#include <string>
#include <vector>

namespace render {

struct PictureRequest {
  std::string file;
  int w = 0, h = 0;  // pixels wanted
};

// The picture `o` needs at transform `t`, never below the canvas scale (rootSx, rootSy): an
// object shrinking never asks for a new upload. False for objects without a picture.
bool pictureOf(const plat::DisplayObject& o, const plat::Transform& t, double rootSx, double rootSy,
               PictureRequest& out);

// Every picture a tree not yet drawn needs on an outW x outH output, hidden objects' included.
std::vector<PictureRequest> picturesOf(const plat::Group& tree, int outW, int outH);

}  // namespace render
