#pragma once
// What each picture of the images folder shows: one painter per file name.
#include "images/farmers.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Fills a w x h picture.
using Painter = std::function<void(cairo_t* cr, double w, double h)>;

// The painter of an images/ file with a language's words (English for a language the book is
// not written in), or nullptr for a name it does not know.
const Painter* painterFor(std::string_view file, std::string_view language = "en");

// The pictures whose words differ from the English ones in a language (for English: every
// picture with words). Each has its own copy under <language>/images/; the others are shared.
std::vector<std::string> picturesWithWords(std::string_view language);
// Every file a painter is kept for.
std::vector<std::string> paintedFiles();

// A farmer standing in the box (x, y, w, h), as large as fits.
void drawFarmerIn(cairo_t* cr, double x, double y, double w, double h, Costume costume,
                  const FarmerPose& pose);

}  // namespace assetgen
