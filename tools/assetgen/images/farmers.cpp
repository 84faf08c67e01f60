/*
 * Draws the costumed farmers and the scarecrow from back to front in fixed picture coordinates.
 * drawFarmer picks the colours with lookOf, paints boots and trousers on the ground, then lifts
 * the rest by the pose's bob: body, arms, neck and a head that tilts on the neck. The garment
 * helpers repeat the torso's shoulder and hip points, so a change to the torso has to be carried
 * into them. The scarecrow uses a larger set of coordinates and takes no pose.
 */
#include "images/farmers.h"

#include "images/face_parts.h"

#include <cmath>
#include <utility>

namespace assetgen {
namespace {

constexpr double kO = 6;  // outline of the figures
using Point = std::pair<double, double>;

// lookOf fills these by position, so the fields must keep this order.
struct Look {
  Rgb skin, hair, top, sleeve, legs, shoes;
};

Look lookOf(Costume c) {
  switch (c) {
    case Costume::Standard:
      return {rgb(0xf6c9a0), rgb(0xd9792f), rgb(0xd9473a), rgb(0xd9473a), rgb(0x3f78c4), rgb(0x7a4a26)};
    case Costume::Rock:
      return {rgb(0xe7b287), rgb(0x2a2220), rgb(0x2c2c34), rgb(0x2c2c34), rgb(0x34466e), rgb(0x1f1f24)};
    case Costume::RhythmBlues:
      return {rgb(0xb47650), rgb(0x2a1c16), rgb(0x6b3fa0), rgb(0x6b3fa0), rgb(0x5a3388), rgb(0x1d1620)};
    case Costume::Gospel:
      return {rgb(0x8a5634), rgb(0x1f1410), rgb(0x7b3fb5), rgb(0x7b3fb5), rgb(0x7b3fb5), rgb(0x3a2418)};
    case Costume::HipHop:
      return {rgb(0xa86c45), rgb(0x1f1410), rgb(0xf07a2a), rgb(0xf07a2a), rgb(0x4f7fc9), rgb(0xfafafa)};
  }
  return {};
}

// Turns an arm that hangs down by len and out by outward about the shoulder. With y pointing down,
// a positive angle carries the hand to the left: from (126, 326) with len 180 and outward -20,
// angle 0 gives (106, 506) and a quarter turn gives (-54, 306).
Point rotated(Point shoulder, double angle, double len, double outward) {
  const double dx = outward, dy = len;
  return {shoulder.first + dx * std::cos(angle) - dy * std::sin(angle),
          shoulder.second + dx * std::sin(angle) + dy * std::cos(angle)};
}

// An arm as a sleeve from the shoulder through a bent elbow to a round hand.
void arm(cairo_t* cr, Point shoulder, Point hand, double bend, Rgb sleeve, Rgb skin, double width) {
  // The elbow is the midpoint moved sideways by bend; a negative bend pushes it left, a positive
  // one right.
  const Point mid{(shoulder.first + hand.first) / 2 + bend, (shoulder.second + hand.second) / 2};
  tube(cr, {shoulder, mid, hand}, width, sleeve, kO);
  ellipse(cr, hand.first, hand.second, width * 0.52, width * 0.52, skin, kO);
}

void boots(cairo_t* cr, Rgb shoes, bool sneakers) {
  for (double x : {170.0, 250.0}) {
    // dir shortens the left boot and lengthens the right one: they end at x = 190 and x = 290.
    const double dir = x < 210 ? -1 : 1;
    // Flat soles: the boots end exactly on the ground line.
    const double toe = x + 30 + dir * 10;
    cairo_move_to(cr, x - 34, 800);
    cairo_curve_to(cr, x - 38, 772, x - 22, 756, x, 756);
    cairo_curve_to(cr, x + 24, 756, toe, 774, toe, 792);
    cairo_line_to(cr, toe - 4, 800);
    cairo_close_path(cr);
    paintShape(cr, shoes, kO);
    if (sneakers) {
      cairo_move_to(cr, x - 24, 782);
      cairo_line_to(cr, x + 20, 778);
      paintLine(cr, rgb(0xe23b3b), 7);
    }
  }
}

// hem moves the bottom of both legs, and the seam between them stops 30 above it.
void trousers(cairo_t* cr, Rgb legs, double hem) {
  smoothPath(cr, {{142, 470}, {278, 470}, {286, 600}, {282, hem}, {218, hem}, {212, 560}, {204, hem}, {140, hem}, {134, 600}});
  paintShape(cr, legs, kO);
  cairo_move_to(cr, 210, 540);
  cairo_line_to(cr, 210, hem - 30);
  paintLine(cr, darker(legs, 0.3), 4);
}

// Leaves the path unpainted so that callers can fill it, clip to it or stroke it.
void torsoPath(cairo_t* cr, double hip) {
  smoothPath(cr, {{130, 310}, {210, 292}, {290, 310}, {312, 380}, {300, hip}, {210, hip + 12}, {120, hip}, {108, 380}});
}

void torso(cairo_t* cr, Rgb top, double hip) {
  torsoPath(cr, hip);
  paintShape(cr, top, kO);
}

// A checked shirt: stripes clipped to the torso, outlined again on top.
void checks(cairo_t* cr, Rgb shirt) {
  torso(cr, shirt, 500);
  // The clip lasts until cairo_restore; without this pair it would cut off everything drawn later.
  cairo_save(cr);
  torsoPath(cr, 500);
  cairo_clip(cr);
  for (double y = 320; y < 500; y += 34) {
    cairo_move_to(cr, 100, y);
    cairo_line_to(cr, 320, y);
  }
  for (double x = 124; x < 320; x += 34) {
    cairo_move_to(cr, x, 296);
    cairo_line_to(cr, x, 500);
  }
  paintLine(cr, lighter(shirt, 0.45), 8);
  cairo_restore(cr);
  // cairo_clip used up the earlier path, so it is built again. Stroking after the restore keeps
  // the clip from shaving off the outer half of the outline.
  torsoPath(cr, 500);
  paintLine(cr, ink::outline, kO);
}

void dungarees(cairo_t* cr, Rgb denim) {
  roundRect(cr, 148, 380, 124, 110, 14, denim, kO);
  // The straps run 8 into the bib, whose top is at 380, and the buttons at y = 394 cover their
  // ends.
  tube(cr, {{140, 316}, {152, 352}, {156, 388}}, 18, denim, 4);
  tube(cr, {{280, 316}, {268, 352}, {264, 388}}, 18, denim, 4);
  ellipse(cr, 160, 394, 9, 9, ink::sunYellow, 3);
  ellipse(cr, 260, 394, 9, 9, ink::sunYellow, 3);
  roundRect(cr, 182, 410, 56, 40, 8, darker(denim, 0.1), 4);
}

// Expects the torso to be painted already; the tee and the two leather halves lie on top of it.
void jacket(cairo_t* cr, Rgb leather) {
  // Open jacket over a white tee with a star.
  smoothPath(cr, {{180, 300}, {240, 300}, {246, 490}, {174, 490}});
  paintShape(cr, ink::white, kO);
  cairo_move_to(cr, 210, 380);
  for (int i = 0; i < 5; ++i) {
    // Each step is 144 degrees, so the line joins every second point of a five-pointed star: top,
    // lower right, upper left and so on, on a radius of 26 around (210, 410).
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    cairo_line_to(cr, 210 + 26 * std::cos(a), 410 + 26 * std::sin(a));
  }
  cairo_close_path(cr);
  paintFlat(cr, ink::barnRed, 3);
  // Painted after the star, so the halves cover its side points and only the strip between them
  // stays open.
  smoothPath(cr, {{130, 310}, {180, 296}, {196, 390}, {180, 496}, {120, 490}, {108, 380}});
  paintShape(cr, leather, kO);
  smoothPath(cr, {{290, 310}, {240, 296}, {224, 390}, {240, 496}, {300, 490}, {312, 380}});
  paintShape(cr, leather, kO);
  // Lapels and studs.
  smoothPath(cr, {{180, 298}, {150, 330}, {190, 360}});
  paintShape(cr, lighter(leather, 0.15), 4);
  smoothPath(cr, {{240, 298}, {270, 330}, {230, 360}});
  paintShape(cr, lighter(leather, 0.15), 4);
  for (double y : {400.0, 430.0, 460.0}) ellipse(cr, 140, y, 5, 5, rgb(0xd0d0d8), 2);
}

// Needs the torso painted first in the same cloth. Below y = 430 the two fronts part, to x = 180
// and x = 240 at the bottom, and the torso fills the space between them.
void suit(cairo_t* cr, Rgb cloth) {
  smoothPath(cr, {{186, 298}, {234, 298}, {226, 420}, {194, 420}});
  paintShape(cr, ink::white, kO);
  smoothPath(cr, {{204, 312}, {216, 312}, {224, 400}, {210, 418}, {196, 400}});
  paintShape(cr, rgb(0xf2b705), 4);
  smoothPath(cr, {{130, 310}, {188, 298}, {210, 430}, {180, 500}, {120, 496}, {108, 380}});
  paintShape(cr, cloth, kO);
  smoothPath(cr, {{290, 310}, {232, 298}, {210, 430}, {240, 500}, {300, 496}, {312, 380}});
  paintShape(cr, cloth, kO);
  roundRect(cr, 250, 352, 34, 12, 4, ink::white, 3);  // pocket square
  for (double y : {446.0, 476.0}) ellipse(cr, 212, y, 6, 6, ink::black, 2);
}

// Reaches down to about y = 776, past the boot tops at 756, and so stands in for both torso and
// trousers.
void robe(cairo_t* cr, Rgb cloth) {
  smoothPath(cr, {{130, 306}, {210, 290}, {290, 306}, {316, 420}, {344, 760}, {210, 776}, {76, 760}, {104, 420}});
  paintShape(cr, cloth, kO);
  // Gold stole and white collar.
  tube(cr, {{170, 300}, {180, 500}, {176, 740}}, 34, rgb(0xf5c542), kO);
  tube(cr, {{250, 300}, {240, 500}, {244, 740}}, 34, rgb(0xf5c542), kO);
  smoothPath(cr, {{166, 296}, {210, 330}, {254, 296}, {210, 284}});
  paintShape(cr, ink::white, 4);
  for (double y : {560.0, 640.0}) {
    cairo_move_to(cr, 120, y + 20);
    cairo_curve_to(cr, 150, y, 270, y, 300, y + 20);
    paintLine(cr, darker(cloth, 0.25), 4);
  }
}

// Paints the torso itself, unlike jacket and suit, because the hood has to go down before it.
void hoodie(cairo_t* cr, Rgb cloth) {
  smoothPath(cr, {{130, 290}, {210, 316}, {290, 290}, {300, 330}, {210, 340}, {120, 330}});
  paintShape(cr, darker(cloth, 0.15), kO);  // hood behind the neck
  torso(cr, cloth, 500);
  roundRect(cr, 160, 420, 100, 56, 16, darker(cloth, 0.1), 4);
  tube(cr, {{190, 320}, {188, 360}, {192, 384}}, 5, ink::white, 2);
  tube(cr, {{230, 320}, {232, 360}, {228, 384}}, 5, ink::white, 2);
  // Gold chain and medallion.
  cairo_move_to(cr, 160, 300);
  cairo_curve_to(cr, 170, 380, 250, 380, 260, 300);
  paintLine(cr, ink::outline, 13);
  // The same curve again, 7 wide over 13, leaves a dark rim of 3 on each side. Both curves have to
  // change together.
  cairo_move_to(cr, 160, 300);
  cairo_curve_to(cr, 170, 380, 250, 380, 260, 300);
  paintLine(cr, rgb(0xffd23f), 7);
  // The chain hangs to y = 360, three quarters of the way to its control points; the medallion's
  // top at 352 overlaps it.
  ellipse(cr, 210, 374, 22, 22, rgb(0xffd23f), 4);
  ellipsePath(cr, 204, 382, 6, 5);
  paintFlat(cr, ink::outline);
  cairo_move_to(cr, 209, 382);
  cairo_line_to(cr, 210, 362);
  cairo_line_to(cr, 218, 366);
  paintLine(cr, ink::outline, 3);
}

// Drawn along its own x axis, with the body around the origin and the neck towards negative x. The
// turn of 0.55 radians lifts the neck to the upper left, its far end at about (44, 350). Neck and
// frets come before the body so that it covers their inner end, and the strings go over all of
// them.
void guitar(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 240, 470);
  cairo_rotate(cr, 0.55);
  roundRect(cr, -230, -12, 170, 24, 6, rgb(0x8a5530), kO);  // neck
  for (double x = -220; x < -70; x += 24) {
    cairo_move_to(cr, x, -12);
    cairo_line_to(cr, x, 12);
  }
  paintLine(cr, rgb(0xd8d0c0), 2);
  roundRect(cr, -266, -20, 44, 40, 10, ink::black, kO);  // head
  smoothPath(cr, {{-70, -40}, {-10, -58}, {30, -30}, {70, -56}, {110, -20}, {100, 40}, {40, 62}, {-30, 50}, {-80, 30}});
  paintShape(cr, rgb(0xd8252c), kO);
  roundRect(cr, -20, -24, 56, 48, 10, ink::white, 4);
  roundRect(cr, 44, -14, 14, 28, 3, ink::black, 0);
  for (double y : {-6.0, 0.0, 6.0}) {
    cairo_move_to(cr, -230, y);
    cairo_line_to(cr, 60, y);
  }
  paintLine(cr, rgb(0xeeeeee), 1.5);
  cairo_restore(cr);
}

void bucket(cairo_t* cr, Point hand, double swing) {
  cairo_save(cr);
  cairo_translate(cr, hand.first, hand.second);
  cairo_rotate(cr, swing);
  // The upper half circle has its top at (0, 0), the hand's own position, so the bucket hangs from
  // the hand and swings about it.
  cairo_arc(cr, 0, 40, 40, M_PI, 2 * M_PI);
  paintLine(cr, ink::outline, 6);
  smoothPath(cr, {{-46, 40}, {46, 40}, {36, 120}, {-36, 120}});
  paintShape(cr, rgb(0xb8c2cc), kO);
  ellipse(cr, 0, 42, 46, 10, ink::white, 4);
  cairo_move_to(cr, -40, 70);
  cairo_line_to(cr, 40, 70);
  paintLine(cr, darker(rgb(0xb8c2cc), 0.25), 4);
  cairo_restore(cr);
}

// The hip hop farmer's right arm, bent up to hold a microphone at his mouth; drawn over the head.
void microphoneArm(cairo_t* cr, const Look& look, double swing) {
  // Only the hand moves with swing, by at most 12 up or down; shoulder and elbow stay fixed.
  const Point shoulder{294, 326}, hand{286, 304 - 12 * std::sin(swing)};
  tube(cr, {shoulder, {352, 420}, hand}, 46, look.sleeve, kO);
  cairo_save(cr);
  cairo_translate(cr, hand.first, hand.second);
  // The turn leans the microphone left: its ball, 46 above the hand, lands at about (256, 269)
  // when swing is 0, beside the mouth at (210, 260).
  cairo_rotate(cr, -0.7);
  roundRect(cr, -9, -34, 18, 84, 6, rgb(0x2a2a30), 4);
  ellipse(cr, 0, -46, 20, 20, rgb(0xb8c2cc), 4);
  cairo_restore(cr);
  // The hand comes last so that it closes over the handle.
  ellipse(cr, hand.first, hand.second, 24, 24, look.skin, kO);
}

// Goes on after the head's ellipse and before the eyes and the hat, so the hat covers whatever
// lies under it.
void hair(cairo_t* cr, Costume c, Rgb colour) {
  switch (c) {
    case Costume::Standard:
      puffs(cr, {{142, 214, 20}, {278, 214, 20}, {146, 180, 18}, {274, 180, 18}}, colour, kO);
      break;
    case Costume::Rock:
      smoothPath(cr, {{140, 200}, {130, 150}, {160, 112}, {150, 78}, {196, 104}, {214, 62}, {236, 104}, {276, 80}, {270, 122}, {296, 150}, {282, 204}, {260, 160}, {160, 160}});
      paintShape(cr, colour, kO);
      break;
    case Costume::RhythmBlues:
    case Costume::HipHop:
      // Short hair, hidden under the hat but for the sideburns.
      roundRect(cr, 142, 186, 14, 36, 6, colour, 3);
      roundRect(cr, 264, 186, 14, 36, 6, colour, 3);
      break;
    case Costume::Gospel:
      puffs(cr, {{150, 180, 26}, {176, 148, 28}, {210, 138, 30}, {244, 148, 28}, {270, 180, 26}, {148, 210, 18}, {272, 210, 18}}, colour, kO);
      break;
  }
}

// The band round a hat's crown, from x1 to x2 at height y.
void hatBand(cairo_t* cr, double x1, double x2, double y, double width, Rgb colour) {
  // The band sags by three quarters of width / 2 in the middle, so a width of 16 dips 6 and
  // follows the round crown.
  const double third = (x2 - x1) / 3;
  cairo_move_to(cr, x1, y);
  cairo_curve_to(cr, x1 + third, y + width / 2, x2 - third, y + width / 2, x2, y);
  paintLine(cr, colour, width);
}

void hat(cairo_t* cr, Costume c) {
  switch (c) {
    case Costume::Standard: {
      const Rgb straw = rgb(0xf2cf6b);
      // The brim comes first, and the crown, whose base lies on the brim's centre line at y = 150,
      // hides the back of it.
      ellipse(cr, 210, 150, 158, 36, straw, kO);
      smoothPath(cr, {{146, 150}, {150, 90}, {210, 74}, {270, 90}, {274, 150}});
      paintShape(cr, straw, kO);
      hatBand(cr, 148, 272, 134, 16, ink::barnRed);
      for (double x = 90; x < 340; x += 30) {
        cairo_move_to(cr, x, 146);
        cairo_line_to(cr, x + 12, 166);
      }
      paintLine(cr, darker(straw, 0.2), 3);
      break;
    }
    case Costume::RhythmBlues: {
      const Rgb felt = rgb(0x2c2038);
      ellipse(cr, 210, 150, 120, 24, felt, kO);
      smoothPath(cr, {{150, 150}, {158, 90}, {210, 100}, {262, 90}, {270, 150}});
      paintShape(cr, felt, kO);
      hatBand(cr, 154, 266, 134, 12, rgb(0xf2b705));
      break;
    }
    case Costume::HipHop: {
      const Rgb cap = rgb(0xe23b3b);
      smoothPath(cr, {{136, 172}, {150, 110}, {210, 94}, {270, 110}, {284, 172}});
      paintShape(cr, cap, kO);
      smoothPath(cr, {{250, 160}, {340, 150}, {350, 174}, {270, 180}});
      paintShape(cr, darker(cap, 0.15), kO);
      ellipse(cr, 210, 100, 10, 6, darker(cap, 0.2), 3);
      break;
    }
    // No hat here, so the whole shape from hair stays in view.
    case Costume::Rock:
    case Costume::Gospel:
      break;
  }
}

void head(cairo_t* cr, Costume c, const Look& look, const FarmerPose& p) {
  // Turning is suggested by sliding the face over a head that stays still: turn = 1 moves eyes,
  // cheeks and mouth by 14 and the nose by 16.8, while ears, hair and hat keep their place.
  const double t = p.turn * 14;
  ellipse(cr, 140, 222, 16, 22, look.skin, kO);
  ellipse(cr, 280, 222, 16, 22, look.skin, kO);
  if (c == Costume::Rock) ellipse(cr, 142, 246, 5, 5, ink::sunYellow, 2);
  ellipse(cr, 210, 215, 72, 80, look.skin, kO);
  hair(cr, c, look.hair);
  eye(cr, 184 + t, 208, 13, p.blink, p.turn);
  eye(cr, 236 + t, 208, 13, p.blink, p.turn);
  cheek(cr, 168 + t, 244, 13);
  cheek(cr, 252 + t, 244, 13);
  ellipse(cr, 210 + t * 1.2, 232, 12, 10, darker(look.skin, 0.12), 4);
  if (c == Costume::Standard) {
    // The moustache takes up the space above the mouth, so the smile below it sits 8 lower and is
    // 4 narrower than in the other costumes.
    smoothPath(cr, {{176 + t, 252}, {210 + t, 244}, {244 + t, 252}, {230 + t, 262}, {210 + t, 256}, {190 + t, 262}});
    paintShape(cr, rgb(0x9a5424), 3);
    smile(cr, 210 + t, 268, 40, p.sing * 0.5, 5);
  } else {
    // sing = 1 opens the mouth to half its width; 0 gives the closed smile.
    smile(cr, 210 + t, 260, 44, p.sing * 0.5, 5);
  }
  if (c == Costume::RhythmBlues) ellipse(cr, 210 + t, 290, 10, 8, look.hair, 3);
  hat(cr, c);
}

}  // namespace

void drawFarmer(cairo_t* cr, Costume c, const FarmerPose& p) {
  const Look look = lookOf(c);
  // Boots and trousers are painted before the bob is applied, so the feet stay on the ground while
  // the body rises. The torso's hip at 500 overlaps the waist at 470 by about 30, which is the
  // room bob has before they part.
  boots(cr, look.shoes, c == Costume::HipHop);
  if (c != Costume::Gospel) trousers(cr, look.legs, 764);
  cairo_save(cr);
  cairo_translate(cr, 0, -p.bob);
  // The shoulders mirror each other about x = 210. armRight is negated below so that equal values
  // spread both arms alike: 0.5 puts the hands at about (22, 474) and (398, 474).
  const Point ls{126, 326}, rs{294, 326};
  // Arms behind a robe's wide sleeves are drawn after the body; the others before the hands.
  Point lh = rotated(ls, p.armLeft, 180, -20), rh = rotated(rs, -p.armRight, 180, 20);
  switch (c) {
    case Costume::Standard:
      checks(cr, look.top);
      dungarees(cr, look.legs);
      break;
    case Costume::Rock:
      torso(cr, look.top, 500);
      jacket(cr, look.top);
      break;
    case Costume::RhythmBlues:
      torso(cr, look.top, 500);
      suit(cr, look.top);
      break;
    case Costume::Gospel:
      robe(cr, look.top);
      break;
    case Costume::HipHop:
      hoodie(cr, look.top);
      break;
  }
  if (c == Costume::Rock) {
    guitar(cr);
    // These replace the hanging hands, keeping the left on the guitar's neck and the right over
    // its body. The sines bound the movement whatever the angle: at most 8 and 4 for the left
    // hand, 10 and 14 for the right.
    lh = {118 + 8 * std::sin(p.armLeft), 392 - 4 * std::sin(p.armLeft)};
    rh = {262 + 10 * std::sin(p.armRight), 456 + 14 * std::sin(p.armRight)};
    arm(cr, ls, lh, -30, look.sleeve, look.skin, 44);
    arm(cr, rs, rh, 36, look.sleeve, look.skin, 44);
  } else if (c == Costume::Gospel) {
    // Hands together over a red songbook, in wide sleeves.
    const double lift = 20 * p.armLeft;
    // Book, cuffs and hands subtract the same lift and so rise as one: armLeft = 0.5 raises them
    // by 10. The elbows stay where they are, and armRight has no effect on this costume.
    smoothPath(cr, {{168, 420 - lift}, {252, 420 - lift}, {258, 490 - lift}, {162, 490 - lift}});
    paintShape(cr, rgb(0xc0392b), kO);
    tube(cr, {ls, {110, 440}, {176, 456 - lift}}, 56, look.sleeve, kO);
    tube(cr, {rs, {310, 440}, {244, 456 - lift}}, 56, look.sleeve, kO);
    ellipse(cr, 190, 450 - lift, 20, 20, look.skin, kO);
    ellipse(cr, 230, 450 - lift, 20, 20, look.skin, kO);
  } else if (c == Costume::HipHop) {
    arm(cr, ls, lh, -16, look.sleeve, look.skin, 46);  // the other arm holds the microphone
  } else {
    if (c == Costume::Standard) {
      // Sleeves rolled up: checked sleeves, bare forearms.
      arm(cr, ls, lh, -16, look.skin, look.skin, 40);
      arm(cr, rs, rh, 16, look.skin, look.skin, 40);
      // The sleeve stops a third of the way to the hand. From (126, 326) to a hand at (106, 506)
      // that is about (119, 386). At 50 wide it covers the 40 wide bare arm, so it has to be drawn
      // after it.
      tube(cr, {ls, {(ls.first * 2 + lh.first) / 3, (ls.second * 2 + lh.second) / 3}}, 50, look.sleeve, kO);
      tube(cr, {rs, {(rs.first * 2 + rh.first) / 3, (rs.second * 2 + rh.second) / 3}}, 50, look.sleeve, kO);
    } else {
      arm(cr, ls, lh, -16, look.sleeve, look.skin, 46);
      arm(cr, rs, rh, 16, look.sleeve, look.skin, 46);
    }
    // A negative value means no bucket; from 0 up it is the swing angle. Only the Standard and
    // RhythmBlues costumes get here, since the others have their hands full.
    if (p.bucket >= 0) bucket(cr, rh, p.bucket);
  }
  // Neck and head.
  roundRect(cr, 188, 270, 44, 40, 12, look.skin, kO);
  cairo_save(cr);
  // cairo applies the last transform to the points first: the neck's base at (210, 290) goes to
  // the origin, the head is turned there and then moved back, so it tilts on the neck.
  cairo_translate(cr, 210, 290);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -210, -290);
  head(cr, c, look, p);
  cairo_restore(cr);
  // Outside the head's save and restore, so the microphone keeps its place when the head tilts but
  // still follows the bob.
  if (c == Costume::HipHop) microphoneArm(cr, look, p.armRight);
  cairo_restore(cr);
}

// Built around the pole's centre line at x = 380. Pole and cross bar come first because the shirt,
// sack head and hat hide their middle parts.
void drawScarecrow(cairo_t* cr) {
  const double o = 8;
  const Rgb pole = rgb(0x9a6a3a), straw = rgb(0xf2cf6b), sack = rgb(0xe6c690), shirt = rgb(0x4c8fd1);
  roundRect(cr, 356, 300, 48, 700, 10, pole, o);
  // Arms out along the cross bar, straw at the cuffs.
  roundRect(cr, 80, 420, 600, 40, 10, pole, o);
  for (double side : {-1.0, 1.0}) {
    // side picks an end of the cross bar, x = 80 or x = 680. Five straws fan out from there,
    // ending 40 further out at heights 400 to 480.
    const double x = 380 + side * 300;
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, x, 440);
      cairo_line_to(cr, x + side * 40, 400 + i * 20);
    }
    paintLine(cr, darker(straw, 0.15), 8);
  }
  smoothPath(cr, {{150, 400}, {380, 380}, {610, 400}, {620, 480}, {480, 490}, {470, 720}, {290, 720}, {280, 490}, {140, 480}});
  paintShape(cr, shirt, o);
  for (double x = 170; x < 600; x += 60) {
    cairo_move_to(cr, x, 396);
    cairo_line_to(cr, x, 486);
  }
  paintLine(cr, lighter(shirt, 0.4), 10);
  roundRect(cr, 400, 520, 60, 60, 6, rgb(0xe0a03a), 5);  // patch
  // The fringe starts 4 above the shirt's hem at 720 so that no gap shows. Its ends are 28 apart
  // against 26 at the top, which spreads it slightly.
  for (int i = 0; i < 7; ++i) {
    cairo_move_to(cr, 300 + i * 26, 716);
    cairo_line_to(cr, 296 + i * 28, 770);
  }
  paintLine(cr, darker(straw, 0.1), 8);
  // Sack head with button eyes and a stitched smile.
  ellipse(cr, 380, 270, 120, 125, sack, o);
  ellipse(cr, 336, 250, 18, 18, ink::black, 4);
  ellipse(cr, 424, 250, 18, 18, ink::black, 4);
  cheek(cr, 310, 300, 22);
  cheek(cr, 450, 300, 22);
  smoothPath(cr, {{380, 266}, {396, 300}, {364, 300}});
  paintShape(cr, rgb(0xf0883a), 5);
  cairo_move_to(cr, 320, 330);
  cairo_curve_to(cr, 350, 365, 410, 365, 440, 330);
  paintLine(cr, ink::outline, 6);
  for (int i = 0; i < 6; ++i) {
    const double x = 330 + i * 20;
    // The stitches follow the curve of the mouth: the outer two start at y = 334, the four inner
    // ones at 344.
    cairo_move_to(cr, x, 338 + (i == 0 || i == 5 ? -4 : 6));
    cairo_rel_line_to(cr, 0, 18);
  }
  paintLine(cr, ink::outline, 4);
  // Straw hat with a flower.
  ellipse(cr, 380, 168, 200, 40, straw, o);
  smoothPath(cr, {{290, 170}, {300, 80}, {380, 60}, {460, 80}, {470, 170}});
  paintShape(cr, straw, o);
  hatBand(cr, 294, 466, 148, 18, ink::barnRed);
  for (int i = 0; i < 5; ++i) {
    // Five petals stand 72 degrees apart on a circle of radius 16; the yellow centre is painted
    // after them and covers their inner edges.
    const double a = i * 2 * M_PI / 5;
    ellipse(cr, 440 + 16 * std::cos(a), 130 + 16 * std::sin(a), 11, 11, ink::white, 3);
  }
  ellipse(cr, 440, 130, 9, 9, ink::sunYellow, 3);
}

}  // namespace assetgen
