#pragma once
// The one drawing style of the book: flat colours lit softly from the upper left, bold dark
// outlines, and a line-art mode (black outlines only, nothing filled) for the colouring picture.
// Sizes are in the units of the current cairo user space, so a figure drawn in its own design
// box keeps its proportions, outlines included, at whatever size it is placed.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace assetgen {

struct Rgb {
  double r, g, b;
};

constexpr Rgb rgb(uint32_t hex) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t = 0.3) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t = 0.3) { return mix(c, {0, 0, 0}, t); }

// Colours used across pictures.
namespace ink {
inline constexpr Rgb outline = rgb(0x3b2416);
inline constexpr Rgb black = rgb(0x1c1410);
inline constexpr Rgb white = rgb(0xfffdf6);
inline constexpr Rgb wood = rgb(0xb97a45);
inline constexpr Rgb woodDark = rgb(0x8a5530);
inline constexpr Rgb grass = rgb(0x7cc84a);
inline constexpr Rgb cream = rgb(0xfff4d6);
inline constexpr Rgb barnRed = rgb(0xd8432f);
inline constexpr Rgb sunYellow = rgb(0xffd23f);
inline constexpr Rgb pink = rgb(0xf7a1b5);
}  // namespace ink

// While set (per thread), shapes are drawn as black line art: no fills, no shading.
void setLineArt(bool on);
bool lineArt();

// Paint the current path: flat fill, soft shading, outline of the given width (0: none).
// The path is consumed.
void paintShape(cairo_t* cr, Rgb fill, double outline);
// Flat fill with no shading, for small details; outline optional.
void paintFlat(cairo_t* cr, Rgb fill, double outline = 0);
// Fill with a colour at an opacity (light, shadows, glints); skipped in line art.
void paintGlow(cairo_t* cr, Rgb fill, double alpha);
// Stroke the current path as a detail line with round ends.
void paintLine(cairo_t* cr, Rgb colour, double width);

// Paths (each starts a new sub-path; none is painted).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Straight segments through the points, closed or open.
void polyPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, bool closed);
// A closed smooth curve through the points.
void smoothPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
// An open smooth curve through the points.
void smoothLine(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

// Shortcuts for the common shapes.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double outline);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
               double outline);

// A thick curve through the points (legs, tails, ropes) with an outline around it.
void tube(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, double width,
          Rgb colour, double outline);

// The union of circles (x, y, r) as one woolly or fluffy shape with a single outline.
struct Circle {
  double x, y, r;
};
void puffs(cairo_t* cr, std::initializer_list<Circle> circles, Rgb fill, double outline);

// Places a design box of dw x dh into the box (x, y, w, h) at the largest scale that fits,
// centred across and standing on the bottom edge (bottom = true) or centred.
void fitInto(cairo_t* cr, double dw, double dh, double x, double y, double w, double h,
             bool bottom = true);

// A small deterministic random source for grass, grain and sprinkles.
class Rand {
 public:
  explicit Rand(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  double next();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  uint32_t s_;
};

}  // namespace assetgen
