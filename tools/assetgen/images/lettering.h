#pragma once
// Words drawn into pictures: chunky outlined labels and wrapped paragraphs, in DejaVu Sans Bold.
#include "images/paint.h"

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct LabelStyle {
  Rgb fill = ink::white;
  Rgb outline = ink::outline;
  double outlineShare = 0.16;  // outline width as a share of the font size (0: none)
  double maxSize = 1000;       // largest font size
};

// One line of text, as large as fits the box (x, y, w, h) with a small margin, centred in it.
void label(cairo_t* cr, std::string_view text, double x, double y, double w, double h,
           const LabelStyle& style = {});

struct Paragraph {
  std::string text;
  bool heading = false;  // drawn larger and in the heading colour
};

// Paragraphs wrapped to the box at the largest size (up to maxSize) that fits them all; each
// paragraph starts on a new line. Body text in `body`, headings in `heading`.
void paragraphs(cairo_t* cr, const std::vector<Paragraph>& text, double x, double y, double w,
                double h, Rgb body, Rgb heading, double maxSize);

}  // namespace assetgen
