#pragma once
// The photo library in a browser: a photo is saved as a PNG file in the page's memory by
// `folder` (the desktop's photo folder), then offered to the reader as a download under that
// file's name, and the file is removed. It is reported saved only when the whole PNG was written
// and handed to the browser, so the alert that follows tells the truth.
#include "platform/system/devices.h"

#include <memory>

namespace web {

class WebPhotos : public plat::PhotoLibrary {
 public:
  explicit WebPhotos(std::unique_ptr<plat::PhotoLibrary> folder) : folder_(std::move(folder)) {}
  // The name offered for download ("Downloads/Farm Chorus ....png"), or nothing.
  std::optional<std::string> saveCapture(const plat::Group& stage, std::string_view title) override;

 private:
  std::unique_ptr<plat::PhotoLibrary> folder_;
};

}  // namespace web
