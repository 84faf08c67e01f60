#pragma once
// A picture file made ready for a texture: read, scaled to the size it is drawn at, and inspected
// (whether it is opaque, where it has ink). Plain CPU work, safe on any thread.
#include "render/pictures/ink_map.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace render {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct DecodedPicture {
  SurfacePtr pixels;  // null when the file could not be read
  int fileW = 0, fileH = 0;  // pixel size of the picture file (the full-size one)
  bool opaque = false;
  InkMap ink;
};

// The file to read for a texture of w x h: the half-size copy when there is one and it is enough
// (then fullW x fullH is the full file's size, from its header), else the file itself (0 x 0).
// Only pictures with a copy pay for reading the full file's header.
struct PictureSource {
  std::string file;
  int fullW = 0, fullH = 0;
  bool half() const { return fullW > 0; }
};
PictureSource pictureSource(const std::string& file, int w, int h);

// Reads, scales and inspects the picture here; a language's damaged picture is read from the
// shared copy.
DecodedPicture decodePicture(const std::string& file, int w, int h, Uint32 format);
// The file's pixels as they are, in RGBA32 (null when it cannot be read).
SurfacePtr wholePicture(const std::string& file);
// Scales and inspects a picture read elsewhere from `source`.
DecodedPicture finishPicture(SurfacePtr read, const PictureSource& source, int w, int h, Uint32 format);

}  // namespace render
