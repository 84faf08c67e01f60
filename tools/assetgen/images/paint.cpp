/*
 * Draws on cairo's current path: the path functions build it, the paint functions fill, shade and
 * outline it and leave it empty, and the shortcuts do both. A per-thread flag switches the
 * painters to line art, where fills mostly become clearing and colours become black. Clearing
 * erases what was drawn before, so figures have to be painted from back to front in both modes.
 * The curves are splines turned into cairo's cubic segments.
 */
#include "images/paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Off at the start of each thread. Whoever sets it must reset it on the same thread, or later
// pictures drawn there come out as line art too.
thread_local bool gLineArt = false;

double luminance(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

void setSource(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void strokeRaw(cairo_t* cr, Rgb colour, double width) {
  setSource(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// In line art a shape hides the lines behind it, as its fill would.
void clearInside(cairo_t* cr) {
  // Erases to transparent and keeps the path for the outline that follows. The operator has to go
  // back to OVER, or later drawing would erase as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void strokeOutline(cairo_t* cr, double width) {
  // Even without an outline the path must be dropped, or the next shape would be joined to it.
  if (width <= 0) {
    cairo_new_path(cr);
    return;
  }
  strokeRaw(cr, gLineArt ? Rgb{0, 0, 0} : ink::outline, width);
}

// Catmull-Rom through the points as cubic Béziers.
void catmullRom(cairo_t* cr, const std::vector<std::pair<double, double>>& p, bool closed) {
  const size_t n = p.size();
  if (n < 2) return;
  auto at = [&](long i) {
    // Adding n brings negative indices back into range: with 5 points, -1 becomes 4, the last
    // point.
    if (closed) return p[static_cast<size_t>((i % static_cast<long>(n) + n) % n)];
    // An open curve repeats its end points as the missing neighbours, so it starts and stops
    // exactly on them.
    return p[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
  };
  cairo_move_to(cr, p[0].first, p[0].second);
  const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
  for (long i = 0; i < segments; ++i) {
    auto p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // The tangent at a point is half the step between its neighbours, and a Bézier control point
    // lies a third of the tangent away, hence the 6. For x values 0, 6 and 12 the control point
    // after 6 is at 6 + 12 / 6 = 8.
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                   p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                   p2.first, p2.second);
  }
  if (closed) cairo_close_path(cr);
}

}  // namespace

// t is not clamped: 0 gives a, 1 gives b, and values outside go beyond them.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setLineArt(bool on) { gLineArt = on; }
bool lineArt() { return gLineArt; }

void paintShape(cairo_t* cr, Rgb fill, double outline) {
  if (!gLineArt) {
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    setSource(cr, fill);
    cairo_fill_preserve(cr);
    // Soft light from the upper left, falling off into a gentle shade at the far side.
    const double w = x2 - x1, h = y2 - y1;
    const double cx = x1 + 0.35 * w, cy = y1 + 0.3 * h;
    // The light follows the shape's own box. A 100 x 60 shape at the origin is lit from (35, 18)
    // with radius 86, and the highlight is gone at 38.7. The + 1 keeps the radius positive for an
    // empty box.
    cairo_pattern_t* light =
        cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(w, h) * 0.85 + 1);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(light, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 0.75, 0, 0, 0, 0.06);
    cairo_pattern_add_color_stop_rgba(light, 1.0, 0, 0, 0, 0.2);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(light);
  } else {
    clearInside(cr);
  }
  strokeOutline(cr, outline);
}

// Line art has three cases: a fill darker than 0.2 turns solid black (ink::outline, at about 0.16,
// is one), a lighter one with an outline clears what lies behind it, and a lighter one without
// leaves no mark.
void paintFlat(cairo_t* cr, Rgb fill, double outline) {
  if (!gLineArt) {
    setSource(cr, fill);
    cairo_fill_preserve(cr);
  } else if (luminance(fill) < 0.2) {
    // Pupils and other solid dark marks stay in the line art.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill_preserve(cr);
  } else if (outline > 0) {
    clearInside(cr);
  }
  strokeOutline(cr, outline);
}

void paintGlow(cairo_t* cr, Rgb fill, double alpha) {
  if (!gLineArt) {
    setSource(cr, fill, alpha);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
}

void paintLine(cairo_t* cr, Rgb colour, double width) {
  if (gLineArt) {
    // Thin light texture lines (checks, straw) are left for the child to draw; bands and
    // trims become plain lines.
    if (luminance(colour) > 0.55 && width < 10) {
      cairo_new_path(cr);
      return;
    }
    strokeRaw(cr, {0, 0, 0}, std::min(width, 6.0));
    return;
  }
  strokeRaw(cr, colour, width);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the cairo context into an error state, so an empty ellipse adds
  // nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring undoes the scale but keeps the path, so a later outline has the same width all
  // round.
  cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A 100 x 30 box asked for radius 40 gets 15, which makes its short ends half circles. cairo_arc
  // adds the straight sides between the corners.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void polyPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, bool closed) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  if (closed) cairo_close_path(cr);
}

void smoothPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  catmullRom(cr, std::vector(points), true);
}

void smoothLine(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  catmullRom(cr, std::vector(points), false);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double outline) {
  ellipsePath(cr, cx, cy, rx, ry);
  paintShape(cr, fill, outline);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
               double outline) {
  roundRectPath(cr, x, y, w, h, r);
  paintShape(cr, fill, outline);
}

void tube(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, double width,
          Rgb colour, double outline) {
  if (!gLineArt && outline > 0) {
    smoothLine(cr, points);
    // With width 20 and outline 4 the dark line is 28 wide, and the coloured one drawn over it
    // leaves 4 showing on each side.
    strokeRaw(cr, ink::outline, width + 2 * outline);
  }
  if (gLineArt) {
    // The tube's edge: a wide black line with its inside cleared again.
    smoothLine(cr, points);
    strokeRaw(cr, {0, 0, 0}, width + 2 * outline);
    smoothLine(cr, points);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    strokeRaw(cr, {0, 0, 0}, width);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return;
  }
  smoothLine(cr, points);
  strokeRaw(cr, colour, width);
}

void puffs(cairo_t* cr, std::initializer_list<Circle> circles, Rgb fill, double outline) {
  auto path = [&] {
    for (const Circle& c : circles) ellipsePath(cr, c.x, c.y, c.r, c.r);
  };
  // The doubled outline of every circle, then every fill over it, leaves only the outer edge.
  path();
  setSource(cr, gLineArt ? Rgb{0, 0, 0} : ink::outline);
  // Half of the stroke falls inside the circle and is covered by the fills, so outline units
  // remain outside.
  cairo_set_line_width(cr, 2 * outline);
  cairo_stroke(cr);
  path();
  if (gLineArt) {
    clearInside(cr);
    cairo_new_path(cr);
    return;
  }
  paintShape(cr, fill, 0);
}

// The shift and scale stay on the context, so callers have to save and restore around it. A 420 x
// 800 design in a 640 x 1080 box gets scale 1.35, is 567 wide and has 36.5 free on each side.
void fitInto(cairo_t* cr, double dw, double dh, double x, double y, double w, double h,
             bool bottom) {
  const double s = std::min(w / dw, h / dh);
  cairo_translate(cr, x + (w - dw * s) / 2, bottom ? y + h - dh * s : y + (h - dh * s) / 2);
  cairo_scale(cr, s, s);
}

// An xorshift step on 32 bits, so the same seed gives the same sequence on every run.
double Rand::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  // The upper 24 bits over 2^24 give at most 16777215 / 16777216, which stays below 1.
  return (s_ >> 8) / 16777216.0;
}

}  // namespace assetgen
