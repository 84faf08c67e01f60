/*
 * Paints the farm backdrop from cairo paths, laid down from far to near, so whatever comes later
 * covers what stands behind it. The small helpers each draw one thing at a given foot or centre
 * and size. drawLandscape places them by the horizon, the fence line and the height left below the
 * horizon, and scatters its plants with a seeded Rand. The barn and the milk can use fixed design
 * units instead, so it is the caller that moves and scales the context for them.
 */
#include "images/scenery.h"

#include "images/face_parts.h"

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

constexpr Rgb kFarHill = rgb(0xb2e07e);
constexpr Rgb kMidHill = rgb(0x93d25c);
constexpr Rgb kMeadow = rgb(0x76c346);
constexpr Rgb kFence = rgb(0xeac48c);
constexpr Rgb kMud = rgb(0x8a5a34);
constexpr Rgb kHay = rgb(0xf0c75a);
constexpr Rgb kLeaves = rgb(0x4fa83a);

// A hill line across the picture: a smooth curve through bumps, closed along the bottom edge.
void hill(cairo_t* cr, double w, double h, double top, double amplitude, double phase, Rgb fill,
          double line) {
  const int n = 7;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i <= n; ++i) {
    // Eight points span the width and 60 pixels more on each side: for w = 1000 they stand at x =
    // -60, 100, 260 and so on up to 1060. The overhang keeps the side and bottom outlines out of
    // the picture.
    const double x = -60 + (w + 120) * i / n;
    pts.push_back({x, top + amplitude * std::sin(i * 1.7 + phase)});
  }
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const double mx = (pts[i].first + pts[i + 1].first) / 2;
    // Both control points sit halfway in x, each at the height of its own end point. The curve
    // therefore runs level through the points, joins without a kink and stays within the heights
    // of its two ends.
    cairo_curve_to(cr, mx, pts[i].second, mx, pts[i + 1].second, pts[i + 1].first, pts[i + 1].second);
  }
  cairo_line_to(cr, w + 60, h + 60);
  cairo_line_to(cr, -60, h + 60);
  cairo_close_path(cr);
  paintShape(cr, fill, line);
}

// The trunk stands on ground and the crown reaches 210 + 75 = 285 * size above it, which
// drawLandscape allows for when it limits the size.
void tree(cairo_t* cr, double x, double ground, double size) {
  const double o = 5 * size;
  roundRect(cr, x - 18 * size, ground - 120 * size, 36 * size, 124 * size, 10 * size,
            rgb(0x8a5a34), o);
  puffs(cr, {{x - 60 * size, ground - 150 * size, 55 * size}, {x + 60 * size, ground - 150 * size, 55 * size},
             {x, ground - 210 * size, 75 * size}, {x - 30 * size, ground - 130 * size, 50 * size},
             {x + 30 * size, ground - 130 * size, 50 * size}},
        kLeaves, o);
  // The middle fruit hangs 40 * size lower than the outer two, as i % 2 is 1 only for i = 1.
  for (int i = 0; i < 3; ++i) {
    ellipse(cr, x - 40 * size + i * 40 * size, ground - 170 * size + (i % 2) * 40 * size, 9 * size,
            9 * size, ink::barnRed, 3 * size);
  }
}

void fence(cairo_t* cr, double w, double foot, double scale) {
  const double o = 5 * scale, postH = 120 * scale, postW = 26 * scale;
  // Rails come first so that the posts cover them. Their shares count down from the post top: at
  // scale 1 a post is 120 high and the rails run 84 and 42 above the foot.
  for (double rail : {0.3, 0.65}) {
    roundRect(cr, -20, foot - postH * (1 - rail) - 9 * scale, w + 40, 18 * scale, 6 * scale, kFence, o);
  }
  // The step grows with the scale, which must be above zero for the loop to reach w.
  for (double x = 30 * scale; x < w; x += 150 * scale) {
    polyPath(cr, {{x - postW / 2, foot}, {x - postW / 2, foot - postH}, {x, foot - postH - 16 * scale},
                  {x + postW / 2, foot - postH}, {x + postW / 2, foot}}, true);
    paintShape(cr, kFence, o);
  }
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petals) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    ellipse(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, r * 0.75, petals, r * 0.25);
  }
  ellipse(cr, x, y, r * 0.6, r * 0.6, ink::sunYellow, r * 0.25);
}

void tuft(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - 14 * s, y);
  cairo_line_to(cr, x - 8 * s, y - 22 * s);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - 30 * s);
  cairo_move_to(cr, x + 14 * s, y);
  cairo_line_to(cr, x + 8 * s, y - 22 * s);
  paintLine(cr, darker(kMeadow, 0.3), 4 * s);
}

// A round silo standing behind the barn's left side, in the barn's design units.
void silo(cairo_t* cr) {
  // The silo ends at x = 40, where the barn's left wall begins, and has to be painted before the
  // barn so that the roof edge overlaps it.
  const Rgb metal = rgb(0xb9c9d9);
  roundRect(cr, -90, 80, 130, 294, 10, metal, 8);
  cairo_move_to(cr, -90, 84);
  cairo_curve_to(cr, -90, 10, 40, 10, 40, 84);
  cairo_close_path(cr);
  paintShape(cr, lighter(metal, 0.2), 8);
  for (double y = 140; y < 370; y += 60) {
    cairo_move_to(cr, -88, y);
    cairo_curve_to(cr, -50, y + 12, 0, y + 12, 38, y);
  }
  paintLine(cr, darker(metal, 0.25), 5);
}

void hayBale(cairo_t* cr, double x, double ground, double s) {
  roundRect(cr, x - 90 * s, ground - 110 * s, 180 * s, 110 * s, 22 * s, kHay, 5 * s);
  // Heights of the strings relative to the ground; negative is up, since y grows downwards.
  for (double dy : {-80.0, -50.0, -20.0}) {
    cairo_move_to(cr, x - 70 * s, ground + dy * s);
    cairo_line_to(cr, x + 70 * s, ground + dy * s);
  }
  paintLine(cr, darker(kHay, 0.22), 4 * s);
}

}  // namespace

void drawSky(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.33, 0.69, 0.94);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 0.62, 0.85, 0.99);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.95, 1.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only the one made here.
  cairo_pattern_destroy(g);
  // A few birds far off, clear of the title sign in the middle.
  const double birds[][3] = {{0.1, 0.33, 1.0}, {0.15, 0.29, 0.8}, {0.72, 0.37, 0.9}};
  for (const auto& b : birds) {
    // Sizes are meant for a picture 1436 high: there the first bird has s = 22 and spans 44
    // pixels, and at half that height it is half as large.
    const double x = b[0] * w, y = b[1] * h, s = b[2] * h / 1436 * 22;
    cairo_move_to(cr, x - s, y - s * 0.3);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.8, x - s * 0.2, y - s * 0.6, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.6, x + s * 0.6, y - s * 0.8, x + s, y - s * 0.3);
    paintLine(cr, rgb(0x3a4a66), s * 0.22);
  }
}

void drawSun(cairo_t* cr, double w, double h, double cx, double cy, double r, int rays,
             bool bright) {
  // Broad soft rays fanning over the whole picture.
  const double far = std::hypot(w, h) * 1.2;
  for (int i = 0; i < rays; ++i) {
    // A ray fills half of its share of the circle: 12 rays come every 30 degrees, half is 7.5, and
    // rays of 15 degrees alternate with gaps of 15.
    const double a = i * 2 * M_PI / rays, half = M_PI / rays * 0.5;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + far * std::cos(a - half), cy + far * std::sin(a - half));
    cairo_line_to(cr, cx + far * std::cos(a + half), cy + far * std::sin(a + half));
    cairo_close_path(cr);
    // The two colours of a bright sun alternate all the way round only for an even number of rays;
    // with an odd one the first and the last, both pale, are neighbours.
    paintGlow(cr, bright && i % 2 ? rgb(0xff9f43) : rgb(0xfff3a0), bright ? 0.3 : 0.22);
  }
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r, cx, cy, r * 3);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.6, 0.6);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.95, 0.6, 0);
  cairo_arc(cr, cx, cy, r * 3, 0, 2 * M_PI);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  // Pointed rays round the disc, the disc and its happy face.
  const int points = 14;
  for (int i = 0; i < points; ++i) {
    const double a = (i + 0.5) * 2 * M_PI / points;
    // The base of each point lies at 0.9 * r, inside the disc, which is painted afterwards and
    // hides it.
    cairo_move_to(cr, cx + r * 0.9 * std::cos(a - 0.16), cy + r * 0.9 * std::sin(a - 0.16));
    cairo_line_to(cr, cx + r * 1.45 * std::cos(a), cy + r * 1.45 * std::sin(a));
    cairo_line_to(cr, cx + r * 0.9 * std::cos(a + 0.16), cy + r * 0.9 * std::sin(a + 0.16));
    cairo_close_path(cr);
    paintShape(cr, rgb(0xffb631), r * 0.05);
  }
  ellipse(cr, cx, cy, r, r, ink::sunYellow, r * 0.06);
  eye(cr, cx - r * 0.33, cy - r * 0.12, r * 0.14, 1);
  eye(cr, cx + r * 0.33, cy - r * 0.12, r * 0.14, 1);
  cheek(cr, cx - r * 0.5, cy + r * 0.2, r * 0.16);
  cheek(cr, cx + r * 0.5, cy + r * 0.2, r * 0.16);
  smile(cr, cx, cy + r * 0.25, r * 0.6, 0, r * 0.06);
}

void drawLandscape(cairo_t* cr, double w, double h, const Landscape& land) {
  Rand rnd(land.seed);
  const double span = h - land.horizon;
  // The curve swings 0.05 * span about a base line just as far below the horizon, so its crests
  // rise to land.horizon at most.
  hill(cr, w, h, land.horizon + 0.05 * span, 0.05 * span, 0.3 + land.seed, kFarHill, 5);
  // Trees and barn keep inside the picture: a scenery layer starts just above its hills.
  const double treeGround = land.horizon + 0.2 * span;
  for (double tx : land.treeX) {
    // The second limit keeps the crown below the top edge. With h = 1000 and horizon = 100, span
    // is 900 and treeGround 280, so the size is 0.93 instead of 1 and the crown ends about 14
    // pixels down.
    if (tx >= 0) tree(cr, tx, treeGround, std::min(span / 900, treeGround / 300));
  }
  const double barnGround = land.horizon + 0.26 * span;
  if (land.barnX >= 0) {
    // The barn may take up the height above its ground less a margin of 20 units: a barnGround of
    // 200 limits s to 0.5, which makes the barn 190 high.
    const double s = std::min(land.barnSize * span / 1400, barnGround / (kBarnH + 20));
    cairo_save(cr);
    // Design units start at the barn's top left corner, so this puts its middle on barnX and its
    // lower edge on barnGround.
    cairo_translate(cr, land.barnX - kBarnW * s / 2, barnGround - kBarnH * s);
    cairo_scale(cr, s, s);
    silo(cr);
    drawBarn(cr);
    cairo_restore(cr);
    if (land.hay) {
      // The bales use picture coordinates, hence after the restore. The nearer one starts 229 * s
      // from the barn's centre, clear of the wall at 210 * s, and the second overlaps it slightly.
      hayBale(cr, land.barnX + kBarnW * s * 0.78, barnGround + 30 * s, s * 1.1);
      hayBale(cr, land.barnX + kBarnW * s * 1.2, barnGround + 50 * s, s * 1.0);
    }
  }
  hill(cr, w, h, land.horizon + 0.25 * span, 0.04 * span, 1.9 + land.seed, kMidHill, 5);
  const double fs = span / 1000;
  fence(cr, w, land.fenceY, fs * 1.2);
  // This line wavers between 0.005 and 0.035 * span below fenceY, so the meadow begins just under
  // the posts and leaves their feet showing.
  hill(cr, w, h, land.fenceY + 0.02 * span, 0.015 * span, 3.1 + land.seed, kMeadow, 5);
  if (land.mudX >= 0) {
    smoothPath(cr, {{land.mudX - land.mudW / 2, land.mudY}, {land.mudX - land.mudW * 0.3, land.mudY - land.mudW * 0.09},
                    {land.mudX + land.mudW * 0.2, land.mudY - land.mudW * 0.1}, {land.mudX + land.mudW / 2, land.mudY - 0.02 * land.mudW},
                    {land.mudX + land.mudW * 0.3, land.mudY + land.mudW * 0.1}, {land.mudX - land.mudW * 0.25, land.mudY + land.mudW * 0.09}});
    paintShape(cr, kMud, 5);
    ellipse(cr, land.mudX - land.mudW * 0.15, land.mudY - land.mudW * 0.03, land.mudW * 0.12, land.mudW * 0.025,
            lighter(kMud, 0.3), 0);
  }
  // Lower than the meadow's edge ever dips, so each plant stands on the grass.
  const double top = land.fenceY + 0.06 * span;
  const Rgb petals[] = {ink::white, rgb(0xff8fb1), rgb(0xfff07a), rgb(0xb58cff)};
  for (int i = 0; i < 40; ++i) {
    const double x = rnd.range(0, w), y = rnd.range(top, h - 10);
    // Keeps plants off the puddle: for mudW = 200, 120 pixels to either side and 30 above and
    // below. A skipped spot draws no random size, so moving the mud also changes the plants that
    // follow.
    if (land.mudX >= 0 && std::abs(x - land.mudX) < land.mudW * 0.6 && std::abs(y - land.mudY) < land.mudW * 0.15) continue;
    // Every third plant is a flower. As 3 and 4 share no factor, i % 4 still goes through all
    // petal colours: 0, 3, 2, 1 for i = 0, 3, 6, 9.
    if (i % 3 == 0)
      flower(cr, x, y, fs * rnd.range(10, 16), petals[i % 4]);
    else
      tuft(cr, x, y, fs * rnd.range(1.0, 1.6));
  }
}

void drawCloudStrip(cairo_t* cr, double w, double h, uint32_t seed) {
  Rand rnd(seed);
  const int clouds = 4;
  for (int i = 0; i < clouds; ++i) {
    // Each cloud keeps to its own quarter: for w = 1000 the centres are 125, 375, 625 and 875,
    // moved by up to 60 pixels.
    const double cx = w * (i + 0.5) / clouds + rnd.range(-60, 60);
    const double s = h / 200 * rnd.range(0.75, 0.95);
    const double cy = h * 0.55;
    puffs(cr, {{cx - 110 * s, cy + 20 * s, 55 * s}, {cx - 40 * s, cy - 20 * s, 70 * s}, {cx + 50 * s, cy - 10 * s, 62 * s},
               {cx + 120 * s, cy + 25 * s, 48 * s}, {cx, cy + 30 * s, 60 * s}},
          ink::white, 4 * s);
  }
}

void drawMilkCan(cairo_t* cr) {
  const Rgb metal = rgb(0xc9d3dc);
  const double line = 7;
  // Handles, body, shoulders, neck and lid.
  tube(cr, {{40, 130}, {14, 150}, {36, 180}}, 12, darker(metal, 0.1), 5);
  tube(cr, {{160, 130}, {186, 150}, {164, 180}}, 12, darker(metal, 0.1), 5);
  // The body covers the inner ends of the handles; shoulders, neck, lid and knob then follow
  // upwards, each over the top edge of the one before.
  smoothPath(cr, {{36, 160}, {164, 160}, {176, 230}, {172, 336}, {100, 348}, {28, 336}, {24, 230}});
  paintShape(cr, metal, line);
  smoothPath(cr, {{40, 168}, {70, 100}, {130, 100}, {160, 168}});
  paintShape(cr, metal, line);
  roundRect(cr, 64, 60, 72, 50, 10, metal, line);
  ellipse(cr, 100, 56, 48, 14, lighter(metal, 0.2), line);
  ellipse(cr, 100, 40, 14, 12, darker(metal, 0.15), 5);
  roundRect(cr, 26, 240, 148, 30, 6, rgb(0x3f78c4), 5);
  cairo_move_to(cr, 40, 300);
  cairo_line_to(cr, 40, 330);
  paintLine(cr, ink::white, 6);
}

void drawBarn(cairo_t* cr) {
  const double o = 8;
  const Rgb roof = rgb(0x7d3b2a), trim = ink::white;
  // Gambrel roof over the red body.
  smoothPath(cr, {{20, 170}, {40, 168}, {90, 60}, {210, 10}, {330, 60}, {380, 168}, {400, 170}, {390, 190}, {30, 190}});
  paintShape(cr, roof, o);
  // Covers the roof shape but for a rim, 26 units high at the ridge.
  polyPath(cr, {{40, 180}, {40, 370}, {380, 370}, {380, 180}, {330, 80}, {210, 36}, {90, 80}}, true);
  paintShape(cr, ink::barnRed, o);
  for (double x = 70; x < 370; x += 40) {
    cairo_move_to(cr, x, 190);
    cairo_line_to(cr, x, 366);
  }
  paintLine(cr, darker(ink::barnRed, 0.15), 3);
  // Loft window and the big doors with their white cross.
  roundRect(cr, 170, 90, 80, 70, 8, rgb(0xf6d67a), o);
  // Both bars gather in one path and are stroked together.
  polyPath(cr, {{210, 92}, {210, 158}}, false);
  polyPath(cr, {{172, 125}, {248, 125}}, false);
  paintLine(cr, ink::outline, 5);
  roundRect(cr, 120, 210, 180, 160, 4, ink::barnRed, o);
  cairo_rectangle(cr, 120, 210, 180, 160);
  paintLine(cr, trim, 14);
  polyPath(cr, {{120, 210}, {300, 370}}, false);
  polyPath(cr, {{300, 210}, {120, 370}}, false);
  polyPath(cr, {{210, 210}, {210, 370}}, false);
  paintLine(cr, trim, 12);
  // Outlines the outer edge of the white frame: its 14 wide line reaches 7 beyond the door, so 120
  // becomes 113 and the width 180 becomes 194.
  cairo_rectangle(cr, 113, 203, 194, 174);
  paintLine(cr, ink::outline, 4);
}

}  // namespace assetgen
