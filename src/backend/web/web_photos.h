#pragma once
// The photo library in a browser: the picture is drawn into a PNG file, then offered to the
// reader as a download named like a desktop photo. A photo is reported saved only when the whole
// PNG was made and handed to the browser; the file in the page's memory is removed either way.
#include "platform/system/photo_folder.h"

namespace webb {

class WebPhotos : public plat::PhotoLibrary {
 public:
  // `capture` writes the stage as a PNG file (the screenshot renderer's capture).
  explicit WebPhotos(plat::PhotoFolder::Capture capture) : capture_(std::move(capture)) {}
  std::optional<std::string> saveCapture(const plat::Group& stage) override;

 private:
  plat::PhotoFolder::Capture capture_;
};

}  // namespace webb
