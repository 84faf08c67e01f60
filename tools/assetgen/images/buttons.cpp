/*
 * Draws the tappable controls with cairo, building them from a few private shapes: a glossy round
 * button, a triangle, a music note and a microphone. The public functions work out a radius or
 * scale from w and h, then hand it to those helpers, so most proportions are fractions of one
 * number. Everything is layered back to front, so the order of the calls decides what covers what.
 * The only data shared between functions is the set of colour constants, which ties a bar pad, its
 * icon and its label together.
 */
#include "images/buttons.h"

#include "images/lettering.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// These colours also serve controls outside the bar: the camera uses the blue, the sing button the
// purple and the play-mine button the orange. A change here shows there too.
constexpr Rgb kPlayGreen = rgb(0x4cb944);
constexpr Rgb kMusicPurple = rgb(0x9b59d0);
constexpr Rgb kHelpBlue = rgb(0x3d9be0);
constexpr Rgb kAboutOrange = rgb(0xf39c33);
constexpr Rgb kShopPink = rgb(0xe8557a);

// Colours the pads and label pills. drawNavIcon uses the constants directly, so a new pairing has
// to be made in both places.
Rgb colourOf(NavIcon icon) {
  switch (icon) {
    case NavIcon::Play: return kPlayGreen;
    case NavIcon::Music: return kMusicPurple;
    case NavIcon::Help: return kHelpBlue;
    case NavIcon::About: return kAboutOrange;
    case NavIcon::Shop: return kShopPink;
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler that checks
  // enum switches can point out an icon that was not added.
  return kPlayGreen;
}

// A round glossy button filling a circle of radius r at (cx, cy).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  const double o = std::max(2.0, r * 0.09);
  // The dark edge goes down first so that the face covers all but a rim. Its bottom lies at cy +
  // 1.02r against the face's 0.9r, slightly outside the nominal circle, so callers keep a few
  // pixels of margin: at r = 100 it overshoots by 2.
  ellipse(cr, cx, cy + r * 0.06, r, r * 0.96, darker(colour, 0.35), 0);  // drop edge
  ellipse(cr, cx, cy, r * 0.94, r * 0.9, colour, o);
  ellipsePath(cr, cx - r * 0.2, cy - r * 0.45, r * 0.45, r * 0.2);
  paintGlow(cr, {1, 1, 1}, 0.45);
}

// The point (cx, cy) is not the middle of the shape: it reaches 0.4s to the left and 0.6s to the
// right, and stands 1.1s tall. Callers nudge cx to make it look centred.
void triangle(cairo_t* cr, double cx, double cy, double s, Rgb fill, double line) {
  cairo_move_to(cr, cx - s * 0.4, cy - s * 0.55);
  cairo_line_to(cr, cx + s * 0.6, cy);
  cairo_line_to(cr, cx - s * 0.4, cy + s * 0.55);
  cairo_close_path(cr);
  paintShape(cr, fill, line);
}

// (x, y) is the centre of the note's head; the stem rises from x + 0.28s to y - 0.9s. The beam in
// drawNavIcon relies on these two numbers.
void note(cairo_t* cr, double x, double y, double s, Rgb fill) {
  ellipse(cr, x, y, s * 0.32, s * 0.24, fill, s * 0.08);
  cairo_move_to(cr, x + s * 0.28, y);
  cairo_line_to(cr, x + s * 0.28, y - s * 0.9);
  paintLine(cr, ink::outline, s * 0.1);
}

// A stand microphone whose head is centred above (mx, my), scaled by s (250 units tall).
void microphone(cairo_t* cr, double mx, double my, double s, double outline) {
  // The corner radius is half the width, which makes the head a capsule from my - 110s to my +
  // 50s.
  roundRect(cr, mx - 48 * s, my - 110 * s, 96 * s, 160 * s, 48 * s, rgb(0xdfe3ea), outline);
  // Gives four grille lines, at -80, -50, -20 and 10, gathered into one path and painted together.
  for (double y = -80; y < 40; y += 30) {
    cairo_move_to(cr, mx - 36 * s, my + y * s);
    cairo_line_to(cr, mx + 36 * s, my + y * s);
  }
  paintLine(cr, rgb(0x9aa3ad), 5 * s);
  // Cairo's y axis points down, so 0 to pi is the lower half circle, a cradle under the head. Its
  // lowest point is 10 + 76 = 86 units below my, exactly where the stem starts.
  cairo_arc(cr, mx, my + 10 * s, 76 * s, 0, M_PI);
  paintLine(cr, ink::outline, 12 * s);
  cairo_move_to(cr, mx, my + 86 * s);
  cairo_line_to(cr, mx, my + 140 * s);
  cairo_move_to(cr, mx - 50 * s, my + 140 * s);
  cairo_line_to(cr, mx + 50 * s, my + 140 * s);
  paintLine(cr, ink::outline, 12 * s);
}

}  // namespace

void drawNavBar(cairo_t* cr, double w, double h, double shift) {
  // A long plank with a rounded top edge and a soft shadow line, with pads under the buttons.
  roundRect(cr, 4, 8, w - 8, h + 40, 36, ink::wood, 7);
  Rand rnd(7);
  for (int i = 0; i < 26; ++i) {
    // Starting at most at w - 300 keeps a grain line of up to 300 inside the picture. This needs w
    // above 300 and h above 40.
    const double y = rnd.range(30, h - 10), x = rnd.range(0, w - 300);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 80, y - 4, x + 160, y + 4, x + rnd.range(200, 300), y);
    paintLine(cr, darker(ink::wood, 0.18), 3);
  }
  cairo_move_to(cr, 30, 20);
  cairo_line_to(cr, w - 30, 20);
  paintLine(cr, lighter(ink::wood, 0.35), 6);
  // Pad centres in canvas x, paired by index with the icons in order[]; keep both arrays in step.
  const double pads[] = {544, 787, 1024, 1307, 1533};
  const NavIcon order[] = {NavIcon::About, NavIcon::Help, NavIcon::Shop, NavIcon::Music, NavIcon::Play};
  for (int i = 0; i < 5; ++i) {
    // Index 3 is Music, which gets the wider pad: centre 1307 gives 1202 to 1412 before the shift.
    const double padW = i == 3 ? 210 : 160;
    roundRect(cr, pads[i] + shift - padW / 2, 14, padW, h - 22, 30, lighter(colourOf(order[i]), 0.55), 5);
  }
}

void drawNavIcon(cairo_t* cr, double w, double h, NavIcon icon) {
  const double r = std::min(w, h) / 2 - 2, cx = w / 2, cy = h / 2;
  switch (icon) {
    case NavIcon::Play:
      roundButton(cr, cx, cy, r, kPlayGreen);
      triangle(cr, cx + r * 0.08, cy, r * 1.0, ink::white, r * 0.08);
      break;
    case NavIcon::Music: {
      roundButton(cr, cx, cy, r, kMusicPurple);
      const double s = r * 0.9;
      note(cr, cx - s * 0.35, cy + s * 0.45, s, ink::white);
      note(cr, cx + s * 0.4, cy + s * 0.3, s, ink::white);
      // Joins the tops of the two stems. For the left note, x is -0.35s + 0.28s = -0.07s and y is
      // 0.45s - 0.9s = -0.45s; moving a note means moving this beam.
      cairo_move_to(cr, cx - s * 0.07, cy - s * 0.45);
      cairo_line_to(cr, cx + s * 0.68, cy - s * 0.6);
      paintLine(cr, ink::outline, s * 0.2);
      break;
    }
    case NavIcon::Help:
      roundButton(cr, cx, cy, r, kHelpBlue);
      label(cr, "?", cx - r, cy - r * 0.8, 2 * r, 1.6 * r, {ink::white, ink::outline, 0.14, 1000, {}});
      break;
    case NavIcon::About:
      roundButton(cr, cx, cy, r, kAboutOrange);
      label(cr, "i", cx - r, cy - r * 0.75, 2 * r, 1.5 * r, {ink::white, ink::outline, 0.14, 1000, {}});
      break;
    // The one icon without a round button. The crayons are painted first so that the basket covers
    // their lower ends.
    case NavIcon::Shop: {
      // A basket of crayons: the colouring page.
      const double bw = w * 0.8, bh = h * 0.5, bx = (w - bw) / 2, by = h * 0.42;
      const Rgb crayons[] = {ink::barnRed, kHelpBlue, ink::sunYellow, kPlayGreen};
      for (int i = 0; i < 4; ++i) {
        const double x = bx + bw * (0.18 + 0.21 * i), top = h * (0.1 + 0.06 * (i % 2));
        cairo_move_to(cr, x - w * 0.06, by);
        cairo_line_to(cr, x - w * 0.06, top + h * 0.1);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + w * 0.06, top + h * 0.1);
        cairo_line_to(cr, x + w * 0.06, by);
        cairo_close_path(cr);
        paintShape(cr, crayons[i], 2.5);
      }
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + bw, by);
      cairo_line_to(cr, bx + bw * 0.9, by + bh);
      cairo_line_to(cr, bx + bw * 0.1, by + bh);
      cairo_close_path(cr);
      paintShape(cr, kShopPink, 3.5);
      for (int i = 1; i < 4; ++i) {
        // The slats follow the taper: at i = 1 one runs from 0.25 of the width at the rim to 0.3
        // at the base. Multiplying by a double before dividing by 4 avoids integer division.
        cairo_move_to(cr, bx + bw * i / 4, by + 3);
        cairo_line_to(cr, bx + bw * (0.1 + 0.8 * i / 4), by + bh - 3);
      }
      paintLine(cr, darker(kShopPink, 0.25), 2.5);
      break;
    }
  }
}

void drawNavLabel(cairo_t* cr, double w, double h, std::string_view text, NavIcon button, std::string_view english) {
  roundRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2, colourOf(button), 3);
  // The text box stays 0.3h away from either end, clear of the pill's round caps.
  label(cr, text, h * 0.3, 2, w - h * 0.6, h - 4, {ink::white, ink::outline, 0.18, 1000, english});
}

void drawPaintButton(cairo_t* cr, double w, double h, Rgb paint) {
  const double r = std::min(w, h) / 2 - 3;
  roundButton(cr, w / 2, h / 2, r, rgb(0xf4efe6));
  // A paint blob with a drip.
  smoothPath(cr, {{w / 2 - r * 0.6, h / 2}, {w / 2 - r * 0.3, h / 2 - r * 0.55}, {w / 2 + r * 0.35, h / 2 - r * 0.55},
                  {w / 2 + r * 0.62, h / 2 - r * 0.05}, {w / 2 + r * 0.3, h / 2 + r * 0.5}, {w / 2 + r * 0.05, h / 2 + r * 0.72},
                  {w / 2 - r * 0.15, h / 2 + r * 0.45}, {w / 2 - r * 0.5, h / 2 + r * 0.4}});
  paintShape(cr, paint, r * 0.07);
  ellipsePath(cr, w / 2 - r * 0.2, h / 2 - r * 0.25, r * 0.16, r * 0.1);
  paintGlow(cr, {1, 1, 1}, 0.6);
}

void drawBrushButton(cairo_t* cr, double w, double h, double dot) {
  const double r = std::min(w, h) / 2 - 3;
  roundButton(cr, w / 2, h / 2, r, rgb(0xf4efe6));
  // dot is a share of the radius; the highlight scales with it, so small dots keep the same look.
  ellipse(cr, w / 2, h / 2, r * dot, r * dot, ink::black, 0);
  ellipsePath(cr, w / 2 - r * dot * 0.3, h / 2 - r * dot * 0.3, r * dot * 0.25, r * dot * 0.18);
  paintGlow(cr, {1, 1, 1}, 0.4);
}

void drawCameraButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3, cx = w / 2, cy = h / 2;
  roundButton(cr, cx, cy, r, kHelpBlue);
  roundRect(cr, cx - r * 0.58, cy - r * 0.3, r * 1.16, r * 0.78, r * 0.14, rgb(0x3a3f47), r * 0.07);
  roundRect(cr, cx - r * 0.22, cy - r * 0.45, r * 0.44, r * 0.2, r * 0.06, rgb(0x3a3f47), r * 0.06);
  ellipse(cr, cx, cy + r * 0.08, r * 0.3, r * 0.3, rgb(0xdfe7ef), r * 0.06);
  ellipse(cr, cx, cy + r * 0.08, r * 0.16, r * 0.16, rgb(0x1f4f7a), 0);
  ellipse(cr, cx + r * 0.4, cy - r * 0.16, r * 0.07, r * 0.07, ink::sunYellow, 0);
}

void drawRecordButton(cairo_t* cr, double w, double h, std::string_view word, std::string_view english) {
  const double o = 9;
  roundRect(cr, 10, 14, w - 20, h - 20, 70, darker(rgb(0xe8433a), 0.4), 0);
  // The face ends at h - 18 and the dark shape behind it at h - 6, leaving a 12-pixel lower edge.
  // These insets are fixed pixels, while the microphone scales with h.
  roundRect(cr, 10, 6, w - 20, h - 24, 70, rgb(0xe8433a), o);
  ellipsePath(cr, w * 0.42, h * 0.2, w * 0.3, h * 0.07);
  paintGlow(cr, {1, 1, 1}, 0.4);
  // A microphone at the left, the word at the right.
  const double mx = w * 0.24, my = h * 0.42, s = h / 472;
  microphone(cr, mx, my, s, o * s);
  ellipse(cr, w * 0.42, h * 0.2, 22 * s, 22 * s, rgb(0xffeb3b), 5 * s);  // the red-light dot, lit
  label(cr, word, w * 0.42, h * 0.3, w * 0.52, h * 0.36, {ink::white, ink::outline, 0.12, 1000, english});
}

void drawPlayButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 6;
  roundButton(cr, w / 2, h / 2, r, kPlayGreen);
  triangle(cr, w / 2 + r * 0.1, h / 2, r * 1.0, ink::white, r * 0.07);
}

void drawSingButton(cairo_t* cr, double w, double h, bool recording) {
  const double r = std::min(w, h) / 2 - 6, cx = w / 2, cy = h / 2;
  roundButton(cr, cx, cy, r, recording ? rgb(0xe8433a) : kMusicPurple);
  const double s = r / 172;
  // The microphone spans 110 units above its origin and 140 below, so raising it by 15 centres it,
  // with 125 each way.
  microphone(cr, cx, cy - 15 * s, s, 10 * s);
  // While it records a lit dot beside the microphone, as on the recorder's Record button.
  if (recording) ellipse(cr, cx + r * 0.5, cy - r * 0.45, r * 0.16, r * 0.16, rgb(0xffeb3b), r * 0.05);
}

void drawSingMineButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 6, cx = w / 2, cy = h / 2;
  roundButton(cr, cx, cy, r, kAboutOrange);
  triangle(cr, cx - r * 0.08, cy - r * 0.08, r * 0.9, ink::white, r * 0.07);
  const double s = r / 560;
  // At this scale the microphone is 250/560, about 0.45r, tall and sits to the lower right of the
  // triangle, within the button's face.
  microphone(cr, cx + r * 0.5, cy + r * 0.38, s, 10 * s);
}

void drawDeleteTakesButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 5, cx = w / 2, cy = h / 2;
  roundButton(cr, cx, cy, r, rgb(0xf4efe6));
  const double s = r / 172;
  microphone(cr, cx, cy - 15 * s, s, 10 * s);
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
  cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
  // The wide dark stroke comes first; the narrower red one over it leaves a border of 0.05r on
  // each side.
  paintLine(cr, ink::outline, r * 0.24);
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
  cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
  paintLine(cr, rgb(0xe8433a), r * 0.14);
}

}  // namespace assetgen
