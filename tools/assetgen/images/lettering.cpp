/*
 * Chooses font sizes so that words fit their boxes, then draws them with cairo. label fits one
 * line and reports it to the active LabelLog, while paragraphs shrinks a shared size until the
 * wrapped text fits. The measuring helpers read the font currently set on the context, so useFont
 * has to run before them.
 */
#include "images/lettering.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr const char* kFace = "DejaVu Sans";

void useFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

double widthOf(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

// Splits at spaces only and drops empty pieces: " a  b" gives "a" and "b".
std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

// Fills lines greedily. A word wider than the box is not split but gets a line of its own, which
// layoutHeight then reports as not fitting.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  for (const auto& word : splitWords(text)) {
    std::string tryLine = line.empty() ? word : line + " " + word;
    if (!line.empty() && widthOf(cr, tryLine) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tryLine;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

constexpr double kHeadingScale = 1.3;
constexpr double kLineGap = 1.3;
constexpr double kParagraphGap = 0.45;

// Total height of the paragraphs at a body size, and whether every line fits the width.
double layoutHeight(cairo_t* cr, const std::vector<Paragraph>& text, double w, double size,
                    bool& fits) {
  double total = 0;
  fits = true;
  for (const auto& p : text) {
    const double s = p.heading ? size * kHeadingScale : size;
    useFont(cr, s);
    for (const auto& line : wrap(cr, p.text, w)) {
      if (widthOf(cr, line) > w) fits = false;
      total += s * kLineGap;
    }
    total += size * kParagraphGap;
  }
  // The gap after the last paragraph is taken off so that centring is not skewed.
  return total - size * kParagraphGap;
}

LabelLog* activeLog = nullptr;

// The largest font sizes at which a line fits the box's width and its height, and its whole
// height with no margin.
struct FitSizes {
  double width, height, fullHeight;
};
// Measures at size 100 and scales: ink 400 wide with outline share 0.16 in a box 300 wide gives
// 100 * 300 * 0.94 / 465, about 60.6. The + 1 keeps blank text from dividing by zero.
FitSizes fitSizes(cairo_t* cr, const std::string& s, double w, double h, const LabelStyle& style) {
  useFont(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  const double pad = 1 + style.outlineShare;
  return {std::min(style.maxSize, 100 * w * 0.94 / (e.width * pad + 1)),
          std::min(style.maxSize, 100 * h * 0.9 / (e.height * pad + 1)), 100 * h / (e.height * pad + 1)};
}

}  // namespace

LabelLog::LabelLog() { activeLog = this; }
LabelLog::~LabelLog() { activeLog = nullptr; }

void noteLabel(DrawnLabel drawn) {
  if (activeLog) activeLog->labels_.push_back(std::move(drawn));
}

void label(cairo_t* cr, std::string_view text, double x, double y, double w, double h,
           const LabelStyle& style) {
  const std::string s(text);
  cairo_save(cr);
  const FitSizes fit = fitSizes(cr, s, w, h, style);
  double size = std::min(fit.width, fit.height), narrow = 1;
  if (!style.english.empty()) {
    const FitSizes english = fitSizes(cr, std::string(style.english), w, h, style);
    // If English fits at 50, least is 44; a text whose width allows only 30 is then drawn at 44
    // and narrowed to 30 / 44, about 0.68.
    const double least = std::min(fit.fullHeight, kLeastLetterShare * std::min(english.width, english.height));
    if (size < least) {
      narrow = std::min(1.0, fit.width / least);
      size = least;
    }
  }
  noteLabel({s, size, narrow});
  useFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  if (narrow < 1) {
    // Translating before scaling keeps the offset in box units; only the letters are squeezed.
    cairo_translate(cr, x + (w - e.width * narrow) / 2, 0);
    cairo_scale(cr, narrow, 1);
    cairo_move_to(cr, -e.x_bearing, y + (h - e.height) / 2 - e.y_bearing);
  } else {
    cairo_move_to(cr, x + (w - e.width) / 2 - e.x_bearing, y + (h - e.height) / 2 - e.y_bearing);
  }
  // The stroke straddles the letter edges, and the fill that follows covers its inner half.
  cairo_text_path(cr, s.c_str());
  if (style.outlineShare > 0 && !lineArt()) {
    cairo_set_source_rgb(cr, style.outline.r, style.outline.g, style.outline.b);
    cairo_set_line_width(cr, size * style.outlineShare);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source_rgb(cr, style.fill.r, style.fill.g, style.fill.b);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paragraphs(cairo_t* cr, const std::vector<Paragraph>& text, double x, double y, double w,
                double h, Rgb body, Rgb heading, double maxSize) {
  cairo_save(cr);
  double size = maxSize;
  bool fits = false;
  // Shrinks by 5% a step (44, 41.8, 39.7 and so on). Once the size is 6 or less it is used whether
  // it fits or not.
  while (size > 6) {
    if (layoutHeight(cr, text, w, size, fits) <= h && fits) break;
    size *= 0.95;
  }
  const double total = layoutHeight(cr, text, w, size, fits);
  double top = y + (h - total) / 2;
  for (const auto& p : text) {
    const double s = p.heading ? size * kHeadingScale : size;
    useFont(cr, s);
    const Rgb c = p.heading ? heading : body;
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    for (const auto& line : wrap(cr, p.text, w)) {
      const double lx = p.heading ? x + (w - widthOf(cr, line)) / 2 : x;
      // Centres ascent and descent in the line: height 52, ascent 37 and descent 9 put the
      // baseline 40 below the top, with 3 spare on both sides.
      cairo_move_to(cr, lx, top + (s * kLineGap + fe.ascent - fe.descent) / 2);
      cairo_show_text(cr, line.c_str());
      top += s * kLineGap;
    }
    top += size * kParagraphGap;
  }
  cairo_restore(cr);
}

}  // namespace assetgen
