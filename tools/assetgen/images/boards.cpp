/*
 * Paints the wooden signs, panels and title lettering with cairo. Several functions scale a fixed
 * design box to the wanted w x h, and they paint from back to front, so a later shape hides the
 * ends of an earlier one and the order of calls matters. plankBoard is the shared base of the
 * wooden boards, its seed settling the grain. drawTitleWord sizes and tilts its own letters, while
 * the other captions go through label. Changes to the transform or the clip sit between cairo_save
 * and cairo_restore, so the caller's state comes back.
 */
#include "images/boards.h"

#include "images/lettering.h"
#include "images/scenery.h"
#include "platform/core/utf8.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

// drawTitleWord picks from these with i % 6, so that divisor has to change together with the
// length of this list.
constexpr Rgb kLetterColours[] = {rgb(0xe8433a), rgb(0xffb631), rgb(0x4cb944), rgb(0x3d9be0),
                                  rgb(0x9b59d0), rgb(0xf06ba8)};

void nail(cairo_t* cr, double x, double y, double r) {
  ellipse(cr, x, y, r, r, rgb(0xb8c2cc), r * 0.35);
}

// The twist marks are gathered into one path and stroked once at the end. Their slant is fixed on
// the page and does not turn with the rope, which suits ropes hanging nearly straight down.
void rope(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
  tube(cr, {{x1, y1}, {(x1 + x2) / 2, (y1 + y2) / 2}, {x2, y2}}, width, rgb(0xd9b37a), width * 0.3);
  for (double t = 0.1; t < 1; t += 0.15) {
    const double x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
    cairo_move_to(cr, x - width * 0.4, y - width * 0.3);
    cairo_line_to(cr, x + width * 0.4, y + width * 0.3);
  }
  paintLine(cr, rgb(0xa7824d), width * 0.18);
}

// Flowers step down by 1.2 s and swing between 0.2 s left and 0.6 s right of x. With s = 34 and y
// = 300 the rows fall at 300, 340.8, 381.6 and so on. The leaf comes first so that the petals
// cover its inner end.
void flowerChain(cairo_t* cr, double x, double y, double s, int count) {
  const Rgb petals[] = {ink::white, rgb(0xff8fb1), rgb(0xfff07a)};
  for (int i = 0; i < count; ++i) {
    const double fx = x + (i % 2 ? s * 0.6 : -s * 0.2), fy = y + i * s * 1.2;
    ellipse(cr, fx - s * 0.6, fy, s * 0.5, s * 0.25, rgb(0x4fa83a), s * 0.12);
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      ellipse(cr, fx + s * 0.4 * std::cos(a), fy + s * 0.4 * std::sin(a), s * 0.3, s * 0.3, petals[i % 3], s * 0.1);
    }
    ellipse(cr, fx, fy, s * 0.25, s * 0.25, ink::sunYellow, s * 0.1);
  }
}

}  // namespace

void plankBoard(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed) {
  // The outline width follows the shorter side within limits: 971 x 268 gives 5.36, while 440 x 90
  // would give 1.8 and is raised to 4. Thickness, seams, grain and nails are all sized from it.
  const double o = std::clamp(std::min(w, h) * 0.02, 4.0, 9.0);
  Rand rnd(seed);
  roundRect(cr, x, y + o, w, h, radius, ink::woodDark, 0);  // the board's thickness
  roundRect(cr, x, y, w, h - o, radius, ink::wood, o);
  cairo_save(cr);
  roundRectPath(cr, x, y, w, h - o, radius);
  cairo_clip(cr);
  // One plank for about every 110 units of height, and at least one: 268 gives 2, 760 gives 7. The
  // loop below draws only the seams between them, so a single plank has none.
  const int planks = std::max(1, static_cast<int>(std::lround(h / 110)));
  for (int i = 1; i < planks; ++i) {
    const double py = y + (h - o) * i / planks;
    cairo_move_to(cr, x, py);
    cairo_line_to(cr, x + w, py);
    paintLine(cr, ink::woodDark, o * 0.7);
  }
  for (int i = 0; i < planks * 5; ++i) {
    // A grain line may start 0.2 w left of the board and run on past its right edge; the clip set
    // above trims it to the rounded front.
    const double gy = y + rnd.range(10, h - 20), gx = x + rnd.range(-w * 0.2, w * 0.9);
    cairo_move_to(cr, gx, gy);
    cairo_curve_to(cr, gx + w * 0.1, gy - 5, gx + w * 0.2, gy + 5, gx + w * rnd.range(0.2, 0.4), gy);
    paintLine(cr, darker(ink::wood, 0.12), o * 0.45);
  }
  cairo_restore(cr);
  // The inset grows with the corner radius so that the nails stay on the wood inside the rounded
  // corners, and never falls below three nail radii on boards with small corners.
  const double n = o * 1.4, inset = std::max(radius * 0.5, n * 3);
  nail(cr, x + inset, y + inset, n);
  nail(cr, x + w - inset, y + inset, n);
  nail(cr, x + inset, y + h - o - inset, n);
  nail(cr, x + w - inset, y + h - o - inset, n);
}

// The design box is 1015 x 461, and x and y scale separately, so other proportions stretch the
// sign. The long ropes end at y = 60, behind the main board that starts at 42, and must therefore
// be drawn before it.
void drawTitleSign(cairo_t* cr, double w, double h) {
  const double sx = w / 1015, sy = h / 461;
  cairo_save(cr);
  cairo_scale(cr, sx, sy);
  rope(cr, 200, 0, 210, 60, 16);
  rope(cr, 815, 0, 805, 60, 16);
  // The lower plate for CHORUS hangs from the main board on two short ropes.
  rope(cr, 360, 300, 360, 320, 12);
  rope(cr, 660, 300, 660, 320, 12);
  plankBoard(cr, 290, 292, 440, 90, 24, 11);
  plankBoard(cr, 22, 42, 971, 268, 48, 12);
  flowerChain(cr, 40, 300, 34, 4);
  flowerChain(cr, 960, 300, 34, 4);
  cairo_restore(cr);
}

// Draws the word centred in w x h, letter by letter. The English word is measured too, because its
// fitted size sets how small the letters of a translation may become before the word is narrowed
// instead.
void drawTitleWord(cairo_t* cr, double w, double h, std::string_view word, std::string_view english) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  const std::string s(word);
  cairo_text_extents_t e;
  // The sizes at which a word fits the width and the height.
  auto fits = [&](const std::string& text) {
    // Measured at font size 100, so the ratio of room to extent times 100 is the size that just
    // fits: an advance of 300 in a usable width of 540 gives 180.
    cairo_text_extents(cr, text.c_str(), &e);
    return std::pair{100 * w * 0.9 / e.x_advance, 100 * h * 0.66 / e.height};
  };
  const auto [englishWidth, englishHeight] = fits(std::string(english));
  const auto [fitWidth, fitHeight] = fits(s);
  double size = std::min(fitWidth, fitHeight), narrow = 1;
  // A longer word than the English keeps most of its letter height and is narrowed instead; a
  // descender ("GRANJA") may then take 80 % of the height rather than 66 %.
  const double least = std::min(fitHeight * 0.8 / 0.66, kLeastLetterShare * std::min(englishWidth, englishHeight));
  if (size < least) {
    // With fitWidth 60 and least 80 the word is narrowed to 0.75 and keeps size 80. Were
    // kLeastNarrowing 0.8, narrow would stop there and the size would drop to 60 / 0.8 = 75, so
    // the word still fits the width.
    narrow = std::max(kLeastNarrowing, fitWidth / least);
    size = std::min(least, fitWidth / narrow);
  }
  noteLabel({s, size, narrow});
  // The extents in e still belong to the last trial at size 100, so they are taken again at the
  // final size before anything is placed.
  cairo_set_font_size(cr, size);
  cairo_text_extents(cr, s.c_str(), &e);
  double x = (w - e.x_advance) / 2;
  // The shift comes before the scale, so it counts in unscaled units: w = 600 and an advance of
  // 700 at 0.75 give 525, starting at 37.5. The letters then run from x = 0. A narrow above 1,
  // possible when height was the limit, leaves the width alone.
  if (narrow < 1) {
    cairo_translate(cr, (w - e.x_advance * narrow) / 2, 0);
    cairo_scale(cr, narrow, 1);
    x = 0;
  }
  // y_bearing is negative for ink above the baseline. With h = 100, height 70 and y_bearing -70
  // the baseline lies at 15 + 70 = 85, which centres the ink.
  const double baseline = (h - e.height) / 2 - e.y_bearing;
  // One letter at a time, a letter being a whole UTF-8 sequence ("Ü" is two bytes).
  std::size_t i = 0;
  for (std::string_view each : plat::utf8Letters(s)) {
    const std::string letter(each);
    const char* glyph = letter.c_str();
    cairo_text_extents_t g;
    cairo_text_extents(cr, glyph, &g);
    cairo_save(cr);
    // Even letters sit a little low and lean left, odd ones sit high and lean right. The index
    // counts letters, not bytes, so an accented letter does not upset the alternation or the
    // colours.
    const double cx = x + g.x_advance / 2, lift = (i % 2 ? -1 : 1) * h * 0.03;
    cairo_translate(cr, cx, baseline + lift);
    cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
    cairo_move_to(cr, -g.x_advance / 2, 0);
    cairo_text_path(cr, glyph);
    const Rgb c = kLetterColours[i % 6];
    cairo_set_source_rgb(cr, ink::outline.r, ink::outline.g, ink::outline.b);
    cairo_set_line_width(cr, size * 0.14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke straddles the glyph's edge and the fill then covers its inner half, leaving a rim
    // of 0.07 of the letter size. Stroking after the fill would eat into the letter.
    cairo_stroke_preserve(cr);
    paintShape(cr, c, 0);
    // A glint on each letter.
    cairo_move_to(cr, -g.x_advance / 2, 0);
    cairo_text_path(cr, glyph);
    // The glyph becomes the clip, so the pale band stays inside the letter. At size 100 the band
    // covers y from -100 to -62, the top of the letter only. The restore below lifts the clip
    // before the next letter.
    cairo_clip(cr);
    cairo_rectangle(cr, -g.x_advance, -size, g.x_advance * 2, size * 0.38);
    paintGlow(cr, {1, 1, 1}, 0.25);
    cairo_restore(cr);
    x += g.x_advance;
    ++i;
  }
  cairo_restore(cr);
}

void drawTitleStrip(cairo_t* cr, double w, double h, std::string_view word, std::string_view english) {
  plankBoard(cr, 2, 2, w - 4, h - 4, h * 0.3, 21);
  cairo_save(cr);
  // The word gets the middle 60 % of the strip, leaving 20 % of bare wood at each end.
  cairo_translate(cr, w * 0.2, 0);
  drawTitleWord(cr, w * 0.6, h, word, english);
  cairo_restore(cr);
}

void drawOptionsSign(cairo_t* cr, double w, double h) {
  const double s = w / 957;
  cairo_save(cr);
  cairo_scale(cr, s, h / 1280);
  // The post starts at y = 700 and the board, drawn later, reaches past it, so the joint is
  // hidden; the grass likewise covers the foot of the post.
  roundRect(cr, 430, 700, 96, 560, 12, ink::wood, 8);
  puffs(cr, {{400, 1260, 50}, {470, 1240, 60}, {550, 1262, 50}}, rgb(0x76c346), 6);
  plankBoard(cr, 60, 40, 837, 760, 60, 31);
  roundRect(cr, 130, 110, 697, 620, 36, ink::cream, 7);
  flowerChain(cr, 90, 760, 40, 3);
  cairo_restore(cr);
}

void drawSignpostPost(cairo_t* cr, double w, double h) { roundRect(cr, 4, 4, w - 8, h - 8, 8, ink::wood, 6); }

void drawLanguagePlank(cairo_t* cr, double w, double h, std::string_view name) {
  plankBoard(cr, 2, 2, w - 4, h - 4, h * 0.3, 51);
  // One letter size for every language, so the planks read as one set.
  label(cr, name, w * 0.1, h * 0.12, w * 0.8, h * 0.7, {ink::white, ink::outline, 0.16, 46, {}});
}

void drawChosenGlow(cairo_t* cr, double w, double h) {
  // The 8-wide line runs on a path 4 in from the border, so its outer side just meets the edge of
  // the picture.
  roundRect(cr, 4, 4, w - 8, h - 8, h * 0.35, ink::sunYellow, 0);
  roundRectPath(cr, 4, 4, w - 8, h - 8, h * 0.35);
  paintLine(cr, rgb(0xff9f1c), 8);
}

void drawMessageBoard(cairo_t* cr, double w, double h) {
  plankBoard(cr, 6, 6, w - 12, h - 12, 70, 41);
  // These margins are fixed and do not scale with w and h. The paper ends at w - 70 and h - 80,
  // and each pin sits 40 in from a corner both ways, so paper and pins have to move together.
  roundRect(cr, 70, 70, w - 140, h - 150, 40, ink::cream, 8);
  // Pins at the paper's corners.
  const double pins[][2] = {{110, 110}, {w - 110, 110}, {110, h - 120}, {w - 110, h - 120}};
  const Rgb colours[] = {rgb(0xe8433a), rgb(0x3d9be0), rgb(0x4cb944), rgb(0xffb631)};
  for (int i = 0; i < 4; ++i) ellipse(cr, pins[i][0], pins[i][1], 18, 18, colours[i], 5);
}

void drawRecorderPanel(cairo_t* cr, double w, double h, const RecorderWords& words) {
  const double sx = w / 1488, sy = h / 1276;
  cairo_save(cr);
  cairo_scale(cr, sx, sy);
  const Rgb body = rgb(0x35b0a8), face = rgb(0xd8f3ee);
  // Handle and antenna above the body.
  tube(cr, {{420, 140}, {500, 20}, {988, 20}, {1068, 140}}, 40, rgb(0x3a3f47), 8);
  tube(cr, {{1240, 120}, {1320, 40}}, 10, rgb(0xb8c2cc), 5);
  ellipse(cr, 1324, 36, 18, 18, ink::barnRed, 5);
  roundRect(cr, 20, 110, 1448, 1150, 110, body, 10);
  roundRect(cr, 90, 170, 1308, 1000, 70, face, 8);
  // Two tape reels beside the Play button.
  for (double x : {320.0, 1190.0}) {
    ellipse(cr, x, 335, 120, 120, rgb(0x3a3f47), 8);
    ellipse(cr, x, 335, 48, 48, ink::white, 6);
    for (int k = 0; k < 3; ++k) {
      const double a = k * 2 * M_PI / 3;
      ellipse(cr, x + 80 * std::cos(a), 335 + 80 * std::sin(a), 18, 18, rgb(0x5a616b), 4);
    }
  }
  // Speaker holes and the line of help at the bottom.
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 2; ++j) ellipse(cr, 160 + i * 30 + j * 15, 1040 + j * 30, 9, 9, rgb(0x2a7f79), 0);
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 2; ++j) ellipse(cr, 1070 + i * 30 + j * 15, 1040 + j * 30, 9, 9, rgb(0x2a7f79), 0);
  // The text box spans x from 440 to 1050. The speaker holes end at 424 on the left and begin at
  // 1061 on the right, so a wider box would run into them.
  label(cr, words.line1, 440, 1005, 610, 70, {rgb(0x2b4d4a), ink::white, 0.0, 1000, words.english1});
  label(cr, words.line2, 440, 1075, 610, 60, {rgb(0x2b4d4a), ink::white, 0.0, 1000, words.english2});
  cairo_restore(cr);
}

void drawSpeechPanel(cairo_t* cr, double w, double h) {
  // A speech bubble: the rounded body holds the two rows of words, the tail points down-left.
  const double body = h - 34, r = 56;
  // Starting a new sub-path keeps cairo from joining the first arc to an earlier point. Each later
  // arc is joined to the one before by a straight line, which forms the sides. The corners need h
  // of at least 152 to clear each other.
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - 6 - r, 6 + r, r, -M_PI / 2, 0);
  cairo_arc(cr, w - 6 - r, body - r, r, 0, M_PI / 2);
  cairo_line_to(cr, 250, body);
  cairo_line_to(cr, 150, h - 4);
  cairo_line_to(cr, 170, body);
  cairo_arc(cr, 6 + r, body - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, 6 + r, 6 + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
  paintShape(cr, ink::white, 7);
  roundRect(cr, 22, 20, w - 44, body - 40, 44, rgb(0xfffbe9), 0);
  for (double x : {40.0, w - 40.0}) ellipse(cr, x, body / 2, 10, 10, rgb(0xffd23f), 3);
}

void drawColouringPaper(cairo_t* cr, double w, double h) {
  // A wooden table with a sheet of paper where the line picture lies.
  cairo_rectangle(cr, 0, 0, w, h);
  paintShape(cr, rgb(0xd8a86a), 0);
  Rand rnd(51);
  for (int i = 0; i < 60; ++i) {
    const double y = rnd.range(0, h), x = rnd.range(-200, w);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 150, y - 8, x + 300, y + 8, x + rnd.range(300, 600), y);
    paintLine(cr, rgb(0xc08e52), 4);
  }
  // The picture area is 1702 x 1174 at (212, 174), and the sheet adds a border of 36 on each side.
  // These are fixed numbers, so the sheet does not follow w and h.
  const double px = 212 - 36, py = 174 - 36, pw = 1702 + 72, ph = 1174 + 72;
  roundRect(cr, px + 14, py + 18, pw, ph, 12, rgb(0xa67a44), 0);
  roundRect(cr, px, py, pw, ph, 12, ink::white, 6);
  // Crayons at rest on the table.
  const Rgb crayons[] = {rgb(0xed1c24), rgb(0x1f5591), rgb(0x598527)};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 60 + i * 40, 500 + i * 160);
    // About 80 degrees and more, so the crayons lie nearly upright in the strip left of the sheet,
    // which starts at x = 176.
    cairo_rotate(cr, 1.4 + i * 0.1);
    roundRect(cr, -90, -14, 160, 28, 6, crayons[i], 4);
    cairo_move_to(cr, 70, -14);
    cairo_line_to(cr, 110, 0);
    cairo_line_to(cr, 70, 14);
    cairo_close_path(cr);
    paintShape(cr, crayons[i], 4);
    cairo_restore(cr);
  }
}

void drawLogo(cairo_t* cr, double w, double h, std::string_view title, std::string_view english) {
  // One scale for both directions keeps the disc round, and the spare room is split evenly: at 846
  // x 372 the scale is 1 and the logo starts at x = 211.5.
  const double s = std::min(w / 423, h / 372);
  cairo_save(cr);
  cairo_translate(cr, (w - 423 * s) / 2, (h - 372 * s) / 2);
  cairo_scale(cr, s, s);
  ellipse(cr, 211, 170, 160, 160, rgb(0xbfe6ff), 8);
  cairo_save(cr);
  cairo_translate(cr, 111, 60);
  // Both axes use the width's factor, so the barn becomes 200 wide and keeps its proportions.
  cairo_scale(cr, 200 / kBarnW, 200 / kBarnW);
  drawBarn(cr);
  cairo_restore(cr);
  puffs(cr, {{120, 250, 40}, {211, 256, 50}, {300, 250, 40}}, rgb(0x76c346), 6);
  // Notes flying out of the barn.
  const double notes[][2] = {{80, 110}, {340, 90}, {310, 170}};
  for (auto& n : notes) {
    ellipse(cr, n[0], n[1], 16, 12, rgb(0x9b59d0), 4);
    cairo_move_to(cr, n[0] + 14, n[1]);
    cairo_line_to(cr, n[0] + 14, n[1] - 44);
    cairo_line_to(cr, n[0] + 34, n[1] - 32);
    paintLine(cr, ink::outline, 6);
  }
  // The ribbon with the title.
  cairo_move_to(cr, 20, 282);
  cairo_curve_to(cr, 140, 258, 283, 258, 403, 282);
  cairo_line_to(cr, 392, 350);
  cairo_curve_to(cr, 283, 326, 140, 326, 30, 350);
  cairo_close_path(cr);
  paintShape(cr, rgb(0xe8433a), 7);
  label(cr, title, 40, 274, 343, 66, {ink::white, ink::outline, 0.16, 1000, english});
  cairo_restore(cr);
}

void drawGenrePanel(cairo_t* cr, double w, double h, Genre genre) {
  struct Theme {
    Rgb back, glow;
  };
  // A genre added to the enum needs its own case below, or the panel is painted from this
  // value-initialised theme.
  Theme t{};
  switch (genre) {
    case Genre::Standard: t = {rgb(0x7cc84a), rgb(0xfff3a0)}; break;
    case Genre::Gospel: t = {rgb(0x8e55c8), rgb(0xffe08a)}; break;
    case Genre::HipHop: t = {rgb(0xf07a2a), rgb(0xfff0a0)}; break;
    case Genre::RhythmBlues: t = {rgb(0x2f5fb3), rgb(0xbfe0ff)}; break;
    case Genre::Rock: t = {rgb(0xc9302c), rgb(0xffd0a0)}; break;
  }
  const double s = std::min(w / 524, h / 544);
  cairo_save(cr);
  cairo_scale(cr, s, s);
  roundRect(cr, 12, 16, 500, 500, 70, darker(t.back, 0.35), 0);
  roundRect(cr, 12, 8, 500, 500, 70, t.back, 9);
  // A spotlight on the stage where the farmer stands.
  cairo_save(cr);
  roundRectPath(cr, 12, 8, 500, 500, 70);
  cairo_clip(cr);
  cairo_move_to(cr, 200, 8);
  cairo_line_to(cr, 324, 8);
  cairo_line_to(cr, 430, 420);
  cairo_line_to(cr, 94, 420);
  cairo_close_path(cr);
  paintGlow(cr, t.glow, 0.35);
  Rand rnd(static_cast<uint32_t>(genre) + 61);
  for (int i = 0; i < 7; ++i) {
    const double x = rnd.range(50, 470), y = rnd.range(50, 330);
    // Keeps the middle free, x from 152 to 372: 300 is skipped, 380 stays. Both coordinates are
    // drawn before the test, so a skipped symbol does not shift the random sequence for the next
    // ones.
    if (std::abs(x - 262) < 110) continue;
    if (genre == Genre::Rock || genre == Genre::HipHop) {
      cairo_move_to(cr, x, y - 22);
      // Nine more points follow the top one, 36 degrees apart, with odd k at radius 10 and even k
      // at 24, which makes a five-pointed star.
      for (int k = 1; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 10 : 24;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
      }
      cairo_close_path(cr);
      paintShape(cr, ink::sunYellow, 3);
    } else {
      ellipse(cr, x, y, 14, 10, lighter(t.back, 0.7), 3);
      cairo_move_to(cr, x + 12, y);
      cairo_line_to(cr, x + 12, y - 36);
      paintLine(cr, ink::outline, 4);
    }
  }
  cairo_restore(cr);
  // Drawn after the spotlight so that the floor covers the beam's straight lower edge at y = 420.
  ellipse(cr, 262, 410, 190, 34, darker(t.back, 0.25), 6);  // the stage floor
  plankBoard(cr, 122, 400, 280, 78, 26, static_cast<uint32_t>(genre) + 71);
  cairo_restore(cr);
}

void drawGenreName(cairo_t* cr, double w, double h, std::string_view name, std::string_view english) {
  label(cr, name, 0, 0, w, h, {rgb(0xfff4b0), ink::outline, 0.2, 1000, english});
}

}  // namespace assetgen
