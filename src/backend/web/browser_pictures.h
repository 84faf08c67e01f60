#pragma once
// Pictures read by the browser's own decoder, off the main thread: a worker of the page decodes a
// PNG or WebP into RGBA pixels as the book's decoder gives them (no colour conversion, alpha not
// premultiplied), the pixels are copied into the program's memory when they arrive (between
// frames), and scaled and inspected there. A read's result is at hand in the frame after.
// Where the browser cannot (no ImageDecoder nor VideoFrame, a file that is neither PNG nor WebP, or one it
// fails on), the picture is read as before, on the main thread when the cache first looks at it.
#include "render/pictures/picture_reader.h"

namespace web {

class BrowserPictures : public render::PictureReader {
 public:
  std::future<render::DecodedPicture> read(const std::string& file, int w, int h, Uint32 format) override;
  std::future<render::SurfacePtr> readWhole(const std::string& file) override;
  // The browser decodes several at once on its own threads; a frame copies in what came.
  std::size_t atOnce(bool soon) const override { return soon ? 4 : 2; }
  bool deliversWhileWaiting() const override { return false; }
};

}  // namespace web
