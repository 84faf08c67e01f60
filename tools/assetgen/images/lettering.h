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
  // The English words this label stands for. A longer text keeps at least kLeastLetterShare of
  // their letter height in the same box and is narrowed to fit instead of shrunk; an accent or a
  // descender may then take the box's margin.
  std::string_view english;
};

inline constexpr double kLeastLetterShare = 0.88;
// Letters are never narrowed below this share of their width: a word too long for its place at
// kLeastLetterShare is drawn smaller instead.
inline constexpr double kLeastNarrowing = 0.65;

// One line of text, as large as fits the box (x, y, w, h) with a small margin, centred in it.
void label(cairo_t* cr, std::string_view text, double x, double y, double w, double h,
           const LabelStyle& style = {});

// The letters of every label drawn while one of these lives, in drawing order: a picture's
// legibility is checked against its English copy.
struct DrawnLabel {
  std::string text;
  double size;    // font size
  double narrow;  // horizontal scale (1: not narrowed)
};
class LabelLog {
 public:
  LabelLog();
  ~LabelLog();
  LabelLog(const LabelLog&) = delete;
  LabelLog& operator=(const LabelLog&) = delete;
  const std::vector<DrawnLabel>& labels() const { return labels_; }

 private:
  friend void noteLabel(DrawnLabel drawn);
  std::vector<DrawnLabel> labels_;
};
// Adds a label to the live log, if there is one.
void noteLabel(DrawnLabel drawn);

struct Paragraph {
  std::string text;
  bool heading = false;  // drawn larger and in the heading colour
};

// Paragraphs wrapped to the box at the largest size (up to maxSize) that fits them all; each
// paragraph starts on a new line. Body text in `body`, headings in `heading`.
void paragraphs(cairo_t* cr, const std::vector<Paragraph>& text, double x, double y, double w,
                double h, Rgb body, Rgb heading, double maxSize);

}  // namespace assetgen
