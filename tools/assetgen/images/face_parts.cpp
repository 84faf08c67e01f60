/*
 * Places each feature around a given centre and sizes it by fractions of the radius or width
 * passed in, so it scales with the figure.
 */
#include "images/face_parts.h"

#include <cmath>

namespace assetgen {

void eye(cairo_t* cr, double cx, double cy, double r, double blink, double lookX) {
  // A threshold, not a gradual lid: 0.4 still draws the eye fully open.
  if (blink >= 0.5) {
    cairo_move_to(cr, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.7, cx + r * 0.5, cy + r * 0.7, cx + r, cy);
    paintLine(cr, ink::black, r * 0.35);
    return;
  }
  ellipse(cr, cx, cy, r * 0.8, r, ink::white, r * 0.22);
  // lookX = 1 with r = 13 moves the pupil 3.9 to the right.
  ellipsePath(cr, cx + lookX * r * 0.3, cy + r * 0.15, r * 0.5, r * 0.62);
  paintFlat(cr, ink::black);
  ellipsePath(cr, cx + lookX * r * 0.3 - r * 0.18, cy - r * 0.12, r * 0.18, r * 0.18);
  paintGlow(cr, {1, 1, 1}, 1.0);
}

void smile(cairo_t* cr, double cx, double cy, double w, double open, double line) {
  if (open > 0) {
    // The curve reaches three quarters of its control depth: w = 44 and open = 0.5 give h = 22 and
    // a mouth 19.8 deep.
    const double h = w * open;
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 2, cy + h * 1.2, cx + w / 2, cy + h * 1.2, cx + w / 2, cy);
    cairo_close_path(cr);
    paintFlat(cr, rgb(0x7a1f1f), line);
    ellipsePath(cr, cx, cy + h * 0.6, w * 0.22, h * 0.25);
    paintGlow(cr, rgb(0xff7b7b), 1.0);
    return;
  }
  cairo_move_to(cr, cx - w / 2, cy);
  cairo_curve_to(cr, cx - w / 4, cy + w * 0.35, cx + w / 4, cy + w * 0.35, cx + w / 2, cy);
  paintLine(cr, ink::outline, line);
}

void cheek(cairo_t* cr, double cx, double cy, double r) {
  ellipsePath(cr, cx, cy, r, r * 0.7);
  paintGlow(cr, rgb(0xff6f7d), 0.35);
}

}  // namespace assetgen
