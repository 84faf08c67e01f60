/*
 * Paints farm animals as stacks of cairo shapes in fixed design coordinates, working from back to
 * front because later paint hides earlier paint. Pose angles become rotations about a joint
 * through turnAbout, kept between cairo_save and cairo_restore so that one part's turn does not
 * reach the next. The four-legged figures pass the walking phase through a sine and share leg; the
 * cow's and horse's heads are painted by helpers that rely on the turn and shift their callers
 * have already applied. Y grows downwards, so a rise is a negative shift.
 */
#include "images/animals.h"

#include "images/face_parts.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr Rgb kCowWhite = rgb(0xfbf7ef);
constexpr Rgb kPatch = rgb(0x2d2420);
// Also fills the cow's inner ears and her udder, so a change here shows in three places.
constexpr Rgb kMuzzle = rgb(0xf6a9b0);
constexpr Rgb kHoof = rgb(0x4a3428);
constexpr Rgb kHorn = rgb(0xf3e3bd);
constexpr Rgb kHorse = rgb(0xb5713a);
constexpr Rgb kMane = rgb(0x5b321b);
constexpr Rgb kPig = rgb(0xf7afbd);
constexpr Rgb kSnout = rgb(0xef8ea2);
constexpr Rgb kWool = rgb(0xfffaf0);
constexpr Rgb kLambFace = rgb(0x4d3f3a);
constexpr Rgb kChick = rgb(0xffd93b);
// The chick's and the hen's legs take this colour as well as their beaks.
constexpr Rgb kBeak = rgb(0xf59a23);
constexpr Rgb kComb = rgb(0xe43b2c);

// Rotates the drawing that follows about (x, y).
void turnAbout(cairo_t* cr, double x, double y, double angle) {
  // Cairo applies the newest transform to a point first, so the pivot goes to the origin, the turn
  // happens there, and the pivot returns to its place. The change stays on cr until the caller
  // restores it. A positive angle turns clockwise in an unmirrored box.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -x, -y);
}

// A straight leg from the hip down to a hoof, swung by `swing` radians about the hip.
void leg(cairo_t* cr, double x, double top, double bottom, double width, double swing, Rgb colour,
         Rgb hoof, double line) {
  cairo_save(cr);
  turnAbout(cr, x, top, swing);
  roundRect(cr, x - width / 2, top, width, bottom - top, width * 0.35, colour, line);
  // The hoof is wider than the leg and ends slightly under `bottom`: for width 40 and bottom 365
  // it is 46.4 wide and runs from 343 to 367.
  roundRect(cr, x - width * 0.58, bottom - width * 0.55, width * 1.16, width * 0.6, width * 0.2,
            hoof, line);
  cairo_restore(cr);
}

// Coordinates are those of the head alone; the nod and the offset must be set on cr before the
// call.
void cowHead(cairo_t* cr, const AnimalPose& p) {
  const double o = 6;
  // Horns and ears behind the head.
  tube(cr, {{88, 78}, {70, 52}, {78, 34}}, 14, kHorn, 5);
  tube(cr, {{150, 76}, {168, 50}, {160, 32}}, 14, kHorn, 5);
  cairo_save(cr);
  turnAbout(cr, 62, 104, p.ears);
  ellipse(cr, 36, 104, 34, 17, kCowWhite, o);
  ellipse(cr, 40, 104, 20, 8, kMuzzle, 0);
  cairo_restore(cr);
  cairo_save(cr);
  // The opposite sign mirrors the first ear's turn: with a positive angle both tips rise together.
  turnAbout(cr, 178, 100, -p.ears);
  ellipse(cr, 204, 100, 34, 17, kCowWhite, o);
  ellipse(cr, 200, 100, 20, 8, kMuzzle, 0);
  cairo_restore(cr);
  smoothPath(cr, {{120, 60}, {175, 82}, {178, 140}, {160, 190}, {120, 205}, {78, 190}, {62, 140}, {66, 82}});
  paintShape(cr, kCowWhite, o);
  // A patch over one eye.
  smoothPath(cr, {{128, 64}, {166, 80}, {170, 118}, {146, 126}, {126, 100}});
  paintFlat(cr, kPatch);
  eye(cr, 98, 126, 15, p.blink, -0.3);
  eye(cr, 146, 124, 15, p.blink, -0.3);
  // Muzzle; chewing drops the lower half.
  const double jaw = p.chew * 12;
  // Centre and radius both grow by half the jaw drop, so the top edge stays at 156 and only the
  // bottom moves: at chew 1 it goes from 236 to 248.
  ellipse(cr, 118, 196 + jaw * 0.5, 66, 40 + jaw * 0.5, kMuzzle, o);
  ellipsePath(cr, 94, 188, 9, 12);
  paintFlat(cr, darker(kMuzzle, 0.45));
  ellipsePath(cr, 142, 188, 9, 12);
  paintFlat(cr, darker(kMuzzle, 0.45));
  // The mouth's ends move with the jaw and its control points half as far again, so the line sags
  // deeper as the mouth opens.
  cairo_move_to(cr, 96, 216 + jaw);
  cairo_curve_to(cr, 108, 226 + jaw * 1.5, 128, 226 + jaw * 1.5, 140, 216 + jaw);
  paintLine(cr, ink::outline, 5);
  // Forelock.
  smoothPath(cr, {{98, 62}, {112, 44}, {122, 62}, {136, 46}, {142, 70}, {118, 78}});
  paintFlat(cr, kPatch, 4);
}

void horseHead(cairo_t* cr, const AnimalPose& p) {
  const double o = 6;
  // Ears.
  cairo_save(cr);
  // The ear is painted before the head, which covers its base while it flicks.
  turnAbout(cr, 160, 50, p.ears);
  smoothPath(cr, {{150, 56}, {160, 8}, {176, 52}});
  paintShape(cr, kHorse, o);
  cairo_restore(cr);
  // Head: a long rounded wedge ending in the muzzle at the lower left.
  smoothPath(cr, {{150, 40}, {205, 70}, {200, 120}, {120, 190}, {70, 205}, {40, 185}, {48, 150}, {110, 62}});
  paintShape(cr, kHorse, o);
  smoothPath(cr, {{56, 150}, {84, 176}, {78, 204}, {48, 202}, {38, 180}});
  paintShape(cr, lighter(kHorse, 0.35), 5);
  ellipsePath(cr, 54, 178, 6, 9);
  paintFlat(cr, darker(kHorse, 0.5));
  // White blaze down the face.
  smoothPath(cr, {{138, 60}, {150, 70}, {104, 148}, {90, 150}});
  paintFlat(cr, ink::white);
  eye(cr, 150, 92, 15, p.blink, -0.4);
  cairo_move_to(cr, 58, 204);
  cairo_curve_to(cr, 70, 210, 84, 206, 92, 196);
  paintLine(cr, ink::outline, 4);
  // Forelock.
  smoothPath(cr, {{140, 40}, {128, 70}, {150, 58}, {146, 84}, {168, 54}});
  paintFlat(cr, kMane, 4);
}

}  // namespace

void drawCow(cairo_t* cr, const AnimalPose& p) {
  const double o = 6;
  cairo_save(cr);
  cairo_translate(cr, 0, -p.bob);
  // Tail behind the body, swinging from the rump.
  const double sw = std::sin(p.tail), cw = std::cos(p.tail);
  // The first two points never move, so the tail bends instead of turning as a whole. At tail 0
  // the tip is at (540, 310); at 0.5 it is near (554, 273). The tuft repeats the same sums 12
  // units lower to stay on the tip.
  tube(cr, {{500, 150}, {535, 200}, {540 + 30 * sw, 300 * cw + 10}}, 10, kCowWhite, 5);
  ellipse(cr, 540 + 30 * sw, 300 * cw + 22, 14, 22, kPatch, 5);
  // Far legs in shade.
  const double swing = 0.2 * std::sin(p.legs);
  // Each far leg swings with the near leg at the other end of the body, as in a trot. The sine
  // keeps the swing within 0.2 radians and makes the walk repeat after a phase of 2 pi.
  leg(cr, 235, 240, 365, 40, -swing, darker(kCowWhite, 0.12), kHoof, o);
  leg(cr, 470, 240, 365, 40, swing, darker(kCowWhite, 0.12), kHoof, o);
  // Body with patches.
  auto body = [&] {
    // Kept as a function because painting and clipping use up the path, and the same outline is
    // needed three times: to fill, to clip the patches and to redraw the border.
    smoothPath(cr, {{170, 130}, {300, 112}, {460, 118}, {530, 160}, {528, 250}, {470, 292}, {300, 300}, {185, 288}, {150, 210}});
  };
  body();
  paintShape(cr, kCowWhite, o);
  // A clip can only be widened again by a restore, hence this inner save. The patches do run past
  // the body: the second reaches x 560, while the body ends near 530.
  cairo_save(cr);
  body();
  cairo_clip(cr);
  smoothPath(cr, {{260, 100}, {350, 110}, {360, 180}, {300, 215}, {240, 170}});
  paintFlat(cr, kPatch);
  smoothPath(cr, {{430, 180}, {500, 150}, {560, 200}, {540, 280}, {460, 260}});
  paintFlat(cr, kPatch);
  smoothPath(cr, {{200, 240}, {250, 230}, {260, 290}, {200, 300}});
  paintFlat(cr, kPatch);
  cairo_restore(cr);
  // Where patches reach the edge they have covered the inner half of the border, so it is drawn
  // again on top.
  body();
  paintLine(cr, ink::outline, o);
  // Udder.
  ellipse(cr, 410, 292, 42, 24, kMuzzle, 5);
  for (double x : {390.0, 410.0, 430.0}) roundRect(cr, x - 5, 306, 10, 16, 4, kMuzzle, 4);
  // Near legs.
  leg(cr, 200, 250, 372, 44, swing, kCowWhite, kHoof, o);
  leg(cr, 440, 250, 372, 44, -swing, kCowWhite, kHoof, o);
  // Collar and bell, then the head, nodding about the neck.
  cairo_save(cr);
  turnAbout(cr, 190, 160, p.head);
  tube(cr, {{150, 186}, {180, 230}, {214, 240}}, 14, rgb(0xd8432f), 5);
  ellipse(cr, 186, 252, 20, 22, ink::sunYellow, 5);
  ellipsePath(cr, 186, 262, 5, 5);
  paintFlat(cr, ink::outline);
  // This shift comes after the turn, so it runs along the tilted axes, and head and collar keep
  // their places relative to each other at any nod.
  cairo_translate(cr, -10, 8);
  cowHead(cr, p);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawHorse(cairo_t* cr, const AnimalPose& p) {
  const double o = 6;
  cairo_save(cr);
  cairo_translate(cr, 0, -p.bob);
  // Tail.
  const double sw = std::sin(p.tail);
  // The points at the root carry no sway, and the lower ones move by 20 to 50 units times the
  // sine, most at the tip, so the tail curls out instead of sliding sideways.
  smoothPath(cr, {{560, 170}, {610, 200}, {630 + 30 * sw, 300}, {640 + 50 * sw, 400}, {600 + 40 * sw, 380}, {585 + 20 * sw, 300}, {548, 210}});
  paintShape(cr, kMane, o);
  const double swing = 0.3 * std::sin(p.legs);
  leg(cr, 300, 270, 470, 40, swing, darker(kHorse, 0.18), kHoof, o);
  leg(cr, 520, 270, 470, 40, -swing, darker(kHorse, 0.18), kHoof, o);
  // Body and neck.
  smoothPath(cr, {{270, 170}, {400, 150}, {540, 160}, {590, 220}, {560, 300}, {420, 320}, {290, 312}, {240, 250}});
  paintShape(cr, kHorse, o);
  // Near legs with white socks.
  auto sockLeg = [&](double x, double s) {
    // leg restores the transform before it returns, so the sock has to repeat the same pivot and
    // angle; if either differed, the sock would slide off the swinging leg. It ends at 454, just
    // over the hoof's top edge at 451.8.
    leg(cr, x, 280, 476, 44, s, kHorse, kHoof, o);
    cairo_save(cr);
    turnAbout(cr, x, 280, s);
    roundRect(cr, x - 22, 410, 44, 44, 8, ink::white, o);
    cairo_restore(cr);
  };
  sockLeg(270, -swing);
  sockLeg(490, swing);
  cairo_save(cr);
  // Neck, mane and head share this turn about the neck's base. They come after the body so that
  // the neck covers the body's border at the join.
  turnAbout(cr, 290, 220, p.head);
  smoothPath(cr, {{200, 80}, {250, 70}, {320, 170}, {300, 260}, {240, 240}, {180, 140}});
  paintShape(cr, kHorse, o);
  // Mane along the neck.
  smoothPath(cr, {{206, 56}, {250, 60}, {300, 120}, {330, 180}, {300, 190}, {290, 150}, {262, 140}, {250, 110}, {222, 100}});
  paintShape(cr, kMane, o);
  cairo_translate(cr, 70, 0);
  horseHead(cr, p);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawPig(cairo_t* cr, const AnimalPose& p) {
  const double o = 5;
  cairo_save(cr);
  cairo_translate(cr, 0, -p.bob);
  // Curly tail.
  cairo_save(cr);
  turnAbout(cr, 320, 130, p.tail);
  // An open curve gets its border by being stroked twice: 14 wide in the outline colour, then 6
  // wide in pink, which leaves 4 on either side. Both copies of the curve must stay the same.
  cairo_move_to(cr, 318, 132);
  cairo_curve_to(cr, 350, 110, 356, 80, 336, 82);
  cairo_curve_to(cr, 318, 86, 330, 112, 350, 106);
  paintLine(cr, ink::outline, 14);
  cairo_move_to(cr, 318, 132);
  cairo_curve_to(cr, 350, 110, 356, 80, 336, 82);
  cairo_curve_to(cr, 318, 86, 330, 112, 350, 106);
  paintLine(cr, kPig, 6);
  cairo_restore(cr);
  const double swing = 0.2 * std::sin(p.legs);
  leg(cr, 150, 200, 262, 34, -swing, darker(kPig, 0.12), darker(kSnout, 0.3), o);
  leg(cr, 280, 200, 262, 34, swing, darker(kPig, 0.12), darker(kSnout, 0.3), o);
  ellipse(cr, 205, 160, 125, 88, kPig, o);
  leg(cr, 120, 206, 270, 36, swing, kPig, darker(kSnout, 0.3), o);
  leg(cr, 250, 206, 270, 36, -swing, kPig, darker(kSnout, 0.3), o);
  // Head with ears, eyes and snout.
  cairo_save(cr);
  turnAbout(cr, 110, 140, p.head);
  cairo_save(cr);
  // Only this ear takes the flick; the one painted next stays still against the head.
  turnAbout(cr, 70, 70, p.ears);
  smoothPath(cr, {{50, 78}, {44, 30}, {92, 58}});
  paintShape(cr, kSnout, o);
  cairo_restore(cr);
  smoothPath(cr, {{130, 78}, {150, 30}, {170, 76}});
  paintShape(cr, kSnout, o);
  ellipse(cr, 105, 130, 82, 72, kPig, o);
  cheek(cr, 60, 150, 16);
  cheek(cr, 150, 150, 16);
  eye(cr, 82, 112, 13, p.blink, -0.2);
  eye(cr, 132, 110, 13, p.blink, -0.2);
  ellipse(cr, 102, 160, 36, 26, kSnout, o);
  ellipsePath(cr, 90, 160, 6, 10);
  paintFlat(cr, darker(kSnout, 0.5));
  ellipsePath(cr, 114, 160, 6, 10);
  paintFlat(cr, darker(kSnout, 0.5));
  smile(cr, 104, 192, 36, p.chew * 0.4, 4);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawLamb(cairo_t* cr, const AnimalPose& p) {
  const double o = 4;
  cairo_save(cr);
  // At rest the ear reaches x -8 and the puff 202; the shift brings them to 4 and 214 in a box 224
  // wide.
  cairo_translate(cr, 12, -p.bob);  // room for the ear and the tail puff
  const double swing = 0.2 * std::sin(p.legs);
  leg(cr, 80, 120, 176, 14, -swing, darker(kLambFace, 0.1), ink::black, 3);
  leg(cr, 150, 120, 176, 14, swing, darker(kLambFace, 0.1), ink::black, 3);
  // Tail puff.
  cairo_save(cr);
  turnAbout(cr, 180, 90, p.tail);
  // Painted before the fleece, which hides where the puff joins the body.
  puffs(cr, {{188, 84, 14}}, kWool, o);
  cairo_restore(cr);
  puffs(cr, {{70, 80, 30}, {100, 64, 32}, {134, 66, 32}, {164, 82, 28}, {170, 112, 26}, {140, 130, 30}, {104, 132, 30}, {72, 118, 28}, {115, 98, 40}}, kWool, o);
  leg(cr, 64, 124, 182, 15, swing, kLambFace, ink::black, 3);
  leg(cr, 132, 128, 182, 15, -swing, kLambFace, ink::black, 3);
  // Head.
  cairo_save(cr);
  turnAbout(cr, 60, 80, p.head);
  cairo_save(cr);
  turnAbout(cr, 28, 58, p.ears);
  ellipse(cr, 10, 64, 18, 8, kLambFace, o);
  cairo_restore(cr);
  ellipse(cr, 84, 58, 18, 8, kLambFace, o);
  smoothPath(cr, {{44, 36}, {72, 44}, {74, 84}, {50, 104}, {26, 94}, {20, 60}});
  paintShape(cr, kLambFace, o);
  puffs(cr, {{36, 34, 13}, {54, 30, 14}, {68, 40, 12}}, kWool, o);
  eye(cr, 36, 64, 8, p.blink, -0.3);
  eye(cr, 60, 64, 8, p.blink, -0.3);
  smile(cr, 44, 88, 14, 0, 3);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawChick(cairo_t* cr, const AnimalPose& p) {
  const double o = 3.5;
  const double step = 6 * std::sin(p.legs);
  const double lift = std::max(0.0, 4 * std::cos(p.legs));
  // The legs are painted outside the body's save, so the feet keep to the ground while the body
  // bobs, and the body then covers their upper ends. The feet move in opposite directions: at
  // phase pi/2 they are at x 52 and 54, at 3 pi/2 at 40 and 66.
  for (int side = 0; side < 2; ++side) {
    const double s = side ? -step : step;
    const double x = 46 + side * 14 + s;
    cairo_move_to(cr, 50 + side * 10, 80);
    // The lift is above zero only while the cosine is, which is when this first foot travels
    // forward.
    cairo_line_to(cr, x, 95 - (side ? 0 : lift));
    cairo_rel_line_to(cr, 8, 0);
    paintLine(cr, kBeak, 4);
  }
  cairo_save(cr);
  // The absolute sine gives two small rises in each walking cycle, one per step, on top of bob.
  cairo_translate(cr, 0, -std::abs(std::sin(p.legs)) * 2 - p.bob);
  ellipse(cr, 48, 60, 36, 30, kChick, o);
  ellipse(cr, 64, 34, 22, 21, kChick, o);
  // Tuft, beak, eye, wing.
  smoothLine(cr, {{60, 14}, {62, 6}, {68, 12}});
  paintLine(cr, ink::outline, 3);
  smoothPath(cr, {{82, 30}, {98, 36}, {82, 42}});
  paintShape(cr, kBeak, 3);
  eye(cr, 70, 30, 5, p.blink, 0.5);
  cheek(cr, 76, 42, 5);
  cairo_save(cr);
  turnAbout(cr, 40, 52, -p.ears);
  smoothPath(cr, {{24, 52}, {44, 48}, {54, 62}, {40, 76}, {22, 68}});
  paintShape(cr, darker(kChick, 0.08), o);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawPeckingChick(cairo_t* cr, const AnimalPose& p) {
  const double o = 3.5;
  cairo_move_to(cr, 36, 56);
  cairo_line_to(cr, 34, 72);
  cairo_rel_line_to(cr, 8, 0);
  cairo_move_to(cr, 48, 56);
  cairo_line_to(cr, 50, 72);
  cairo_rel_line_to(cr, 8, 0);
  paintLine(cr, kBeak, 4);
  ellipse(cr, 38, 40, 34, 24, kChick, o);
  // Head dips towards the ground by `head`.
  const double dip = 8 * p.head;
  // Here `head` scales a distance and is not an angle: 1 lowers head, beak and eye by 8 units,
  // which puts the beak's tip at 70, just above the feet at 72.
  ellipse(cr, 72, 42 + dip, 19, 18, kChick, o);
  smoothPath(cr, {{86, 48 + dip}, {98, 62 + dip}, {82, 60 + dip}});
  paintShape(cr, kBeak, 3);
  eye(cr, 76, 38 + dip, 4.5, p.blink, 0.5);
  smoothPath(cr, {{10, 36}, {30, 30}, {42, 44}, {26, 56}, {8, 48}});
  paintShape(cr, darker(kChick, 0.08), o);
}

// Of the pose, only head and blink are read; the legs get a swing of 0, so the hen stands still.
void drawHen(cairo_t* cr, const AnimalPose& p) {
  const double o = 4.5;
  leg(cr, 80, 104, 140, 7, 0, kBeak, kBeak, 2.5);
  leg(cr, 100, 104, 140, 7, 0, kBeak, kBeak, 2.5);
  // Tail feathers.
  smoothPath(cr, {{120, 70}, {150, 20}, {166, 40}, {158, 80}, {130, 96}});
  paintShape(cr, rgb(0xc97a3c), o);
  smoothPath(cr, {{40, 60}, {80, 50}, {140, 60}, {150, 96}, {110, 118}, {60, 112}, {36, 90}});
  paintShape(cr, ink::white, o);
  smoothPath(cr, {{70, 76}, {110, 72}, {124, 94}, {90, 104}});
  paintShape(cr, darker(ink::white, 0.08), o);
  cairo_save(cr);
  turnAbout(cr, 50, 60, p.head);
  // The comb goes first so that the head covers its lower edge; both turn about the neck with the
  // beak and eye.
  smoothPath(cr, {{36, 12}, {44, 2}, {52, 12}, {60, 4}, {64, 20}, {44, 24}});
  paintShape(cr, kComb, o);
  ellipse(cr, 46, 40, 24, 24, ink::white, o);
  smoothPath(cr, {{24, 38}, {6, 46}, {24, 50}});
  paintShape(cr, kBeak, 3);
  ellipse(cr, 28, 58, 7, 10, kComb, 3);
  eye(cr, 40, 34, 6, p.blink, -0.5);
  cairo_restore(cr);
}

}  // namespace assetgen
