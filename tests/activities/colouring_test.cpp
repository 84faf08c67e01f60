/*
 * Drives the painting page "more_apps" through script commands and checks what fingers, paint
 * controls, a shake and the camera do to it. A touch grows a stroke, a group of dots and lines
 * placed directly in the view, so the tests read the result from two sides: the view's children
 * and the paint counters in the state. Each test starts on a newly entered page. Brush settings,
 * strokes and recorded events build up within a test, so the order of its commands matters.
 */
#include "support/book_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace testsupport;
using nlohmann::json;

namespace {

// Points inside and outside the outline's area (166..1867 x 167..1341).
constexpr double kInX = 600, kInY = 600;
// Both coordinates fall short of the area's lower bounds (166 and 167), so a touch here misses the
// canvas.
constexpr double kOutX = 100, kOutY = 100;

struct Colouring : BookFixture {
  Colouring() { enter("more_apps"); }

  // Sends a single phase of a touch, so a test can look at a stroke while the finger is still
  // down. The phases of one stroke carry the same id.
  void touch(const char* phase, double x, double y, int id = 0) {
    h.run(std::string("touch ") + phase + " " + std::to_string(x) + " " + std::to_string(y) + " " +
          std::to_string(id));
  }
  // Counts every group directly under the view as a stroke, in drawing order from back to front. A
  // group the page added for another purpose would upset the counts in these tests.
  std::vector<plat::GroupPtr> strokes() {
    std::vector<plat::GroupPtr> out;
    for (const auto& c : view()->children())
      if (auto g = plat::as<plat::Group>(c)) out.push_back(g);
    return out;
  }
  // A higher index is drawn later and so lies in front.
  int indexOf(const plat::DisplayObject::Ptr& o) { return view()->indexOf(o.get()); }
  int indexOf(const std::string& name) { return indexOf(view()->named(name)); }
  json paint() { return state()["paint"]; }
  // Gives null when nothing has played. The loop that starts on entering is not expected among
  // these events, so the first play after a tap is the tap's own click.
  json firstPlay() {
    for (const auto& e : h.events("audio"))
      if (e["op"] == "play") return e;
    return nullptr;
  }
};

TEST_F(Colouring, BuildsItsLayersAndPlaysTheLoop) {
  auto v = view();
  EXPECT_EQ(v->children().front()->name, "drawing_board");
  // The strict neighbours matter: the outline lies directly under the canvas and the bar directly
  // over it, with nothing between.
  EXPECT_EQ(indexOf("farmer_outline") + 1, indexOf("xp_canvas"));
  EXPECT_EQ(indexOf("xp_canvas") + 1, indexOf("Nav"));
  EXPECT_EQ(v->children().back()->name, "about_icon");
  auto canvas = v->named("xp_canvas");
  // Almost transparent, so the canvas does not veil the pictures behind it.
  EXPECT_DOUBLE_EQ(canvas->alpha, 0.01);
  // The canvas is centred on (1016, 754) and reaches 851 to each side and 587 up and down: left
  // edge 165, bottom edge 1341.
  EXPECT_EQ(canvas->worldBounds().left, 1016 - 851);
  EXPECT_EQ(canvas->worldBounds().bottom, 754 + 587);

  const json s = state();
  EXPECT_EQ(s["channels"]["2"]["sound"], "audio/traditional/traditional_loop.mp3");
  EXPECT_TRUE(s["channels"]["2"]["loop"]);
  EXPECT_EQ(s["paint"], json({{"color", {255, 255, 255}}, {"width", 15}, {"alpha", 1}, {"groups", 0}, {"shapes", 0}}));
  EXPECT_EQ(s["timers"], json({"timer_pl"}));
}

TEST_F(Colouring, ATapWithoutMovementLeavesOneWhiteDot) {
  h.run("tap 600 600");
  ASSERT_EQ(strokes().size(), 1u);
  // The vector from strokes() is gone after this line, but the view still holds the group, so its
  // children stay valid.
  const auto& shapes = strokes()[0]->children();
  ASSERT_EQ(shapes.size(), 1u);
  auto dot = plat::as<plat::Circle>(shapes[0]);
  ASSERT_TRUE(dot);
  EXPECT_DOUBLE_EQ(dot->width(), 15);
  EXPECT_EQ(dot->fill, (plat::Color{1, 1, 1}));
  EXPECT_DOUBLE_EQ(dot->alpha, 1);
  // The dot is centred on the touch: with a width of 15 its left edge is at 600 - 7.5 = 592.5.
  EXPECT_EQ(dot->worldBounds().left, kInX - 7.5);
}

TEST_F(Colouring, PaintControlsSetColourOrBrushAndLeaveTheRest) {
  struct Case {
    const char* control;
    std::vector<int> color;
    double width;
  };
  // Applied in order, each on top of the one before.
  const Case cases[] = {
      {"butOrange", {240, 189, 66}, 15}, {"butLarge", {240, 189, 66}, 25}, {"butBlue", {31, 85, 145}, 25},
      {"butBrown", {117, 76, 36}, 25},   {"butRed", {237, 28, 36}, 25},    {"butMedium", {237, 28, 36}, 15},
      {"butGreen", {89, 133, 39}, 15},
  };
  // The brush carries over from case to case: butLarge keeps the orange and widens to 25, then
  // butBlue changes the colour and keeps the 25. A control that reset the other setting would fail
  // at the next step.
  for (const auto& c : cases) {
    h.run(std::string("tap ") + c.control);
    EXPECT_EQ(paint()["color"], json(c.color)) << c.control;
    EXPECT_EQ(paint()["width"], c.width) << c.control;
    EXPECT_EQ(paint()["alpha"], 1) << c.control;
  }
  EXPECT_EQ(paint()["groups"], 0);  // the controls lie off the canvas

  h.run("tap butOrange");
  h.run("drag 400 400 700 400 3");
  // A stroke mixes two kinds of shape that carry the paint differently: circles in their fill,
  // lines in their stroke colour.
  for (const auto& shape : strokes().at(0)->children()) {
    const auto want = plat::Color::rgb255(240, 189, 66);
    if (auto c = plat::as<plat::Circle>(shape)) {
      EXPECT_EQ(c->fill, want);
    } else {
      EXPECT_EQ(plat::as<plat::Line>(shape)->stroke, want);
    }
  }
}

// The first move gives a line and a joint, the two repeats at (500, 400) give nothing, and the
// move to (500, 500) gives another pair: 1 + 2 + 2 = 5 shapes. Lifting at the last point adds
// none.
TEST_F(Colouring, EachNewPointAddsALineAndAJointAndRepeatedPointsNothing) {
  touch("began", 400, 400, 1);
  touch("moved", 500, 400, 1);
  touch("moved", 500, 400, 1);
  touch("moved", 500, 400, 1);
  h.run("tap butLarge");  // a second finger: the next segment is wider
  touch("moved", 500, 500, 1);
  touch("ended", 500, 500, 1);
  const auto& shapes = strokes().at(0)->children();
  ASSERT_EQ(shapes.size(), 5u);  // dot, then line + joint twice
  auto first = plat::as<plat::Line>(shapes[1]);
  auto second = plat::as<plat::Line>(shapes[3]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->x, 400);
  EXPECT_EQ(first->dx, 100);
  EXPECT_DOUBLE_EQ(first->strokeWidth, 15);
  EXPECT_EQ(second->y, 400);
  EXPECT_EQ(second->dy, 100);
  EXPECT_DOUBLE_EQ(second->strokeWidth, 25);
  // The joint takes the width of the segment it ends: 25 across, so a radius of 12.5.
  EXPECT_DOUBLE_EQ(plat::as<plat::Circle>(shapes[4])->radius, 12.5);
  EXPECT_EQ(paint()["shapes"], 5);
}

TEST_F(Colouring, AStrokeBegunOffTheCanvasStartsWithoutADot) {
  touch("began", kOutX, kOutY);
  // The first point on the canvas only sets where the line will start. Drawing from (100, 100)
  // would put a segment across the margin.
  touch("moved", kInX, kInY);
  EXPECT_EQ(paint()["groups"], 1);
  EXPECT_EQ(paint()["shapes"], 0);
  EXPECT_TRUE(strokes().empty());  // it enters the view with its first segment
  touch("moved", kInX, kInY);
  EXPECT_EQ(paint()["shapes"], 0);
  // Now there are two different points on the canvas, so the first segment runs from x 600 to 650
  // and brings its joint: 2 shapes.
  touch("moved", kInX + 50, kInY);
  ASSERT_EQ(strokes().size(), 1u);
  auto line = plat::as<plat::Line>(strokes()[0]->children().at(0));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->x, kInX);
  EXPECT_EQ(line->dx, 50);
  EXPECT_EQ(paint()["shapes"], 2);
}

TEST_F(Colouring, LaterStrokesLieAboveEarlierOnesAndTheOutlineAboveAll) {
  h.run("drag 300 300 900 900 4");
  h.run("drag 900 300 300 900 4");
  // Painting the first stroke again would not lift it: each stroke keeps its place.
  auto s = strokes();
  ASSERT_EQ(s.size(), 2u);
  // "about_icon" was the last child when the page was built, so a stroke beyond it lies above the
  // whole page.
  EXPECT_GT(indexOf(s[0]), indexOf("about_icon"));
  EXPECT_LT(indexOf(s[0]), indexOf(s[1]));
  // The outline started below the canvas; once there is paint it must be the last child, or the
  // strokes would cover its lines.
  EXPECT_EQ(indexOf("farmer_outline"), static_cast<int>(view()->numChildren()) - 1);
  EXPECT_EQ(view()->named("farmer_outline")->name, "farmer_outline");
}

TEST_F(Colouring, AShakeMidStrokeClearsAllAndTheRestOfTheTouchDrawsNothing) {
  h.run("drag 300 300 500 300 2");
  touch("began", 600, 600);
  touch("moved", 650, 600);
  // The finger is still down here: the shake takes away the stroke that its next moves would have
  // extended.
  h.run("shake");
  EXPECT_EQ(paint()["groups"], 0);
  EXPECT_EQ(paint()["shapes"], 0);
  touch("moved", 700, 600);
  touch("moved", 750, 600);
  h.wait(20);
  EXPECT_TRUE(strokes().empty());
  int lines = 0;
  // Each of the two moves after the shake is logged once and draws nothing; the comparison adds 1
  // for a matching log line and 0 for another.
  for (const auto& l : h.logs) lines += l.find("something wrong with drawing lines") != std::string::npos;
  EXPECT_EQ(lines, 2);
  touch("ended", 750, 600);

  // A new touch paints normally again, and the counters start from zero: one group with a dot and
  // two pairs of line and joint, 1 + 2 * 2 = 5.
  h.run("drag 300 300 500 300 2");
  EXPECT_EQ(paint()["groups"], 1);
  EXPECT_EQ(paint()["shapes"], 5);
  EXPECT_EQ(strokes().size(), 1u);
}

TEST_F(Colouring, FinishedStrokesAreDrawnFromACachedPicture) {
  touch("began", 300, 300);
  touch("moved", 400, 300);
  // A picture cached now would lack the segments still to come, so caching waits until the finger
  // lifts.
  EXPECT_FALSE(strokes().at(0)->cacheContent);  // still growing
  touch("ended", 400, 300);
  EXPECT_TRUE(strokes().at(0)->cacheContent);
}

// Paint and brush belong to one visit: white, width 15 and no strokes must be back after the trip
// to "help", although red, the large brush and a stroke were left behind.
TEST_F(Colouring, LeavingAndComingBackGivesAFreshDrawingAndDefaultPaint) {
  h.run("tap butRed");
  h.run("tap butLarge");
  h.run("drag 300 300 500 300 2");
  h.run("tap help_icon");
  h.wait(1000);
  ASSERT_EQ(scene(), "help");
  h.run("shake");  // no longer listened to
  h.run("tap More_Apps");
  h.wait(1000);
  ASSERT_EQ(scene(), "more_apps");
  EXPECT_EQ(paint(), json({{"color", {255, 255, 255}}, {"width", 15}, {"alpha", 1}, {"groups", 0}, {"shapes", 0}}));
  EXPECT_TRUE(strokes().empty());
}

TEST_F(Colouring, ThePhotoLeavesTheControlsOutAndConfirmsTheSave) {
  h.run("drag 300 300 500 300 2");
  std::map<std::string, double> alphaAtCapture;
  // Runs while the photo is being taken, the one moment at which the controls are hidden. It
  // refers to the local map, so the capture has to happen within this test.
  h.onCapture = [&](const plat::Group&) {
    for (const char* k : {"butCamera", "butBlue", "butBrown", "butOrange", "butRed", "butGreen", "butLarge",
                          "butMedium", "Nav", "farmer_outline", "drawing_board", "about_icon"})
      alphaAtCapture[k] = view()->named(k)->alpha;
    alphaAtCapture["strokes"] = strokes().at(0)->alpha;
  };
  h.run("tap butCamera");
  // Hidden during the capture and back at full alpha right after it. Had the capture not run, the
  // empty map would read 0 here as well; the next loop, which expects 1, tells the two apart.
  for (const char* k : {"butCamera", "butBlue", "butBrown", "butOrange", "butRed", "butGreen", "butLarge", "butMedium"}) {
    EXPECT_EQ(alphaAtCapture[k], 0) << k;
    EXPECT_EQ(view()->named(k)->alpha, 1) << k;
  }
  for (const char* k : {"Nav", "farmer_outline", "drawing_board", "about_icon", "strokes"})
    EXPECT_EQ(alphaAtCapture[k], 1) << k;

  const auto photo = h.events("photo").at(0);
  EXPECT_TRUE(photo["ok"]);
  EXPECT_TRUE(std::filesystem::exists(photo["path"].get<std::string>()));
  EXPECT_EQ(std::filesystem::path(photo["path"].get<std::string>()).parent_path(), h.photosDir.path());
  // Named from the virtual clock, so a script's photo paths repeat from run to run.
  EXPECT_EQ(std::filesystem::path(photo["path"].get<std::string>()).filename().string().rfind("Farm Chorus 2000-01-01 00-", 0), 0u);
  const json s = state();
  EXPECT_EQ(s["channels"]["31"]["sound"], "audio/camera-click.mp3");
  ASSERT_EQ(s["dialogs"].size(), 1u);
  EXPECT_EQ(s["dialogs"][0]["title"], "Success");
  EXPECT_EQ(s["dialogs"][0]["message"], "Photo Saved to your Library!");
  EXPECT_EQ(s["dialogs"][0]["buttons"][0]["label"], "OK");
  h.run("answer OK");
  EXPECT_EQ(scene(), "more_apps");
}

TEST_F(Colouring, AFailedSaveSaysSorryInsteadOfSuccess) {
  std::filesystem::remove_all(h.photosDir.path());
  // The temporary stream closes at the end of the statement, so the file is in place before the
  // tap.
  std::ofstream(h.photosDir.path()) << "not a folder";  // the folder's place is taken by a file
  h.run("tap butCamera");
  EXPECT_FALSE(h.events("photo").at(0)["ok"]);
  const json s = state();
  ASSERT_EQ(s["dialogs"].size(), 1u);
  EXPECT_EQ(s["dialogs"][0]["title"], "Sorry");
  EXPECT_EQ(s["dialogs"][0]["message"], "The photo could not be saved.");
  EXPECT_EQ(s["dialogs"][0]["buttons"][0]["label"], "OK");
  // The controls must come back after a failed save too, or the page would be left without them.
  EXPECT_EQ(view()->named("butCamera")->alpha, 1);
}

TEST_F(Colouring, FiveControlsLeadOnWithAClickOnChannelTwo) {
  struct Case {
    const char* control;
    const char* target;
  };
  const Case cases[] = {{"music_icon", "select SlideUp"},   {"MUSIClabel", "select SlideDown"},
                        {"about_icon", "about SlideDown"},  {"ABOUT_label", "about SlideDown"},
                        {"help_icon", "help SlideDown"}};
  for (const auto& c : cases) {
    // The previous round ended on another page, so each control needs a new visit, which also
    // leaves the earlier round's events out of the counts.
    enter("more_apps");
    h.run(std::string("tap ") + c.control);
    const auto click = firstPlay();
    EXPECT_EQ(click["ch"], 2) << c.control;
    EXPECT_EQ(click["sound"], "audio/digital_next_button.wav") << c.control;
    h.wait(1000);
    EXPECT_EQ(lastGoto(), c.target) << c.control;
    EXPECT_EQ(h.events("goto").size(), 1u) << c.control;
  }
}

TEST_F(Colouring, TheOtherBarControlsStayStill) {
  for (const char* c : {"PLAY_label", "play_icon", "SHOP_label", "More_Apps", "HELP_label", "Nav"}) {
    h.run(std::string("tap ") + c);
    h.wait(100);
    EXPECT_EQ(scene(), "more_apps") << c;
    EXPECT_TRUE(h.events("audio").empty()) << c;
  }
}

// Showing a built page a second time must not attach its listeners twice: a doubled one would show
// as a second group for one tap or a second dialog for one photo.
TEST_F(Colouring, ShownAgainWithoutBeingRebuiltItWorksOnce) {
  h.run("goto page_19");  // leaves "more_apps" built
  h.wait(1000);
  ASSERT_TRUE(scenes.exists("more_apps"));
  h.run("goto more_apps");  // the automation may enter a scene that nobody removed
  h.wait(1000);
  ASSERT_EQ(scene(), "more_apps");
  EXPECT_EQ(state()["channels"]["2"]["sound"], "audio/traditional/traditional_loop.mp3");
  h.run("tap 600 600");
  EXPECT_EQ(paint()["groups"], 1);
  h.run("tap butCamera");
  EXPECT_EQ(state()["dialogs"].size(), 1u);
}

TEST_F(Colouring, ShowRemovesItsNeighboursAndHideStopsTheMusic) {
  enter("page_4");
  // "page_6" is loaded beforehand to show both halves: entering removes the old copy, and within
  // five seconds a new one is preloaded.
  h.engine->director.loadScene("page_6");
  enter("more_apps");
  EXPECT_FALSE(scenes.exists("page_4"));
  EXPECT_FALSE(scenes.exists("page_6"));
  h.wait(5000);
  EXPECT_TRUE(scenes.exists("page_6"));  // preloaded

  // The photo brings the camera click into play, so that it has to be released on leaving as well;
  // the dialog is answered before the next tap.
  h.run("tap butCamera");
  h.run("answer OK");
  h.run("tap MUSIClabel");
  h.wait(1000);
  const json s = state();
  EXPECT_EQ(s["scene"], "select");
  std::set<std::string> released;  // releasing a sound stops its channel
  for (const auto& e : h.events("audio"))
    if (e["op"] == "release") released.insert(e["sound"]);
  // The page's own sounds, and those of the preloaded "page_6", which "select" removed unshown.
  EXPECT_EQ(released, (std::set<std::string>{"audio/traditional/traditional_loop.mp3", "audio/digital_next_button.wav",
                                             "audio/camera-click.mp3", "audio/rock/rock_loop.mp3"}));
}

// Each finger path must stay a stroke of its own, even when it begins or ends off the picture. The
// four paths give four groups, and each is cached once its touch has ended or been cancelled.
TEST_F(Colouring, AStrokeEndsWhereItsFingerLiftsEvenOffThePicture) {
  h.run("drag 800 1200 800 1450 5");  // lifted over the bar
  h.run("drag 1500 1450 1500 1200 5");  // begun on the bar, moved onto the picture
  touch("began", 600, 300, 2);
  touch("moved", 600, 100, 2);  // out over the margin
  touch("cancelled", 600, 50, 2);
  // The same finger id begins again off the picture. A point kept from the cancelled stroke, say
  // (600, 100), would draw a line of about 316 to (700, 400).
  touch("began", 100, 400, 2);
  touch("moved", 700, 400, 2);
  touch("moved", 800, 400, 2);
  touch("ended", 800, 400, 2);
  const auto s = strokes();
  ASSERT_EQ(s.size(), 4u);
  for (const auto& stroke : s) {
    EXPECT_TRUE(stroke->cacheContent);
    for (const auto& shape : stroke->children()) {
      if (auto line = plat::as<plat::Line>(shape)) {
        // The longest single move on these paths that may leave a line is 200, from y 300 to y
        // 100; joining separate strokes, such as those at x 800 and x 1500, would give far more.
        EXPECT_LE(std::hypot(line->dx, line->dy), 200) << "a line across strokes";
      }
    }
  }
}

}  // namespace
