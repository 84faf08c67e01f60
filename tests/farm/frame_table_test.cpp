// Frame tables: the reader, the modules, the grids, and sprites drawn from them.
#include "farm/frame_table.h"
#include "farm/grid_sheets.h"
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace farmtest;
using nlohmann::json;

namespace {

// Parses one untrimmed and one trimmed frame. Without source fields the full size is the region's
// own, 550 wide; with them it is the source size, so the second frame is 600 high although its
// region is only 500.
TEST(FrameTableReader, ReadsTrimmedAndUntrimmedFramesAndTheIndex) {
  const char* text = R"({"frames":[
      {"x":0,"y":0,"width":550,"height":600},
      {"x":552,"y":2,"width":285,"height":500,"sourceX":159,"sourceY":85,"sourceWidth":550,"sourceHeight":600}],
    "sheetContentWidth":1989,"sheetContentHeight":1006,
    "frameIndex":{"Farmer_IdleBlink":1,"Farmer_IdleBlink0001":2}})";
  std::string error;
  auto t = farm::parseFrameTable(text, &error);
  ASSERT_TRUE(t) << error;
  ASSERT_EQ(t->frames.size(), 2u);
  EXPECT_FALSE(t->frames[0].trimmed);
  EXPECT_EQ(t->frames[0].fullWidth(), 550);
  EXPECT_TRUE(t->frames[1].trimmed);
  EXPECT_EQ(t->frames[1].x, 552);
  EXPECT_EQ(t->frames[1].sourceX, 159);
  EXPECT_EQ(t->frames[1].fullHeight(), 600);
  EXPECT_EQ(t->sheetContentWidth, 1989);
  // Index values count from 1: the value 2 names frames[1].
  EXPECT_EQ(t->frameIndex.at("Farmer_IdleBlink"), 1);
  EXPECT_EQ(t->frameIndex.at("Farmer_IdleBlink0001"), 2);
}

TEST(FrameTableReader, RejectsBrokenTablesWithAReason) {
  const std::string frame = R"({"x":0,"y":0,"width":10,"height":10})";
  // Builds a table around the given frames with a valid 20 x 20 sheet by default, so that a case
  // needs to spell out only the part it breaks.
  auto table = [](const std::string& frames, const std::string& rest = R"("sheetContentWidth":20,"sheetContentHeight":20)") {
    return "{\"frames\":[" + frames + "]," + rest + "}";
  };
  struct Case {
    std::string text;
    const char* reason;
  };
  // The sheet is 20 x 20 and holds one frame. A region at x 15 with width 10 ends at 25 and is
  // refused; so is a source region at 5 with width 10 in a frame 12 wide. With x and width both
  // 2147483647 the sum exceeds a 32-bit int, so the check must not wrap around. An index value of
  // 2 points past the single frame.
  const Case cases[] = {
      {"{\"frames\":[", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {table(frame, R"("sheetContentWidth":20)"), "sheetContentHeight"},
      {table(frame, R"("sheetContentWidth":"20","sheetContentHeight":20)"), "sheetContentWidth"},
      {table(""), "no frames"},
      {table("7"), "not an object"},
      {table(R"({"x":0,"y":0,"width":10})"), "height"},
      {table(R"({"x":0.5,"y":0,"width":10,"height":10})"), "\"x\""},
      {table(R"({"x":-1,"y":0,"width":10,"height":10})"), "out of range"},
      {table(R"({"x":0,"y":0,"width":10,"height":99999999999})"), "out of range"},
      {table(R"({"x":15,"y":0,"width":10,"height":10})"), "outside the sheet"},
      {table(R"({"x":0,"y":0,"width":0,"height":10})"), "outside the sheet"},
      {table(R"({"x":2147483647,"y":0,"width":2147483647,"height":10})"), "outside the sheet"},
      {table(R"({"x":0,"y":0,"width":10,"height":10,"sourceX":1})"), "source fields"},
      {table(R"({"x":0,"y":0,"width":10,"height":10,"sourceX":5,"sourceY":0,"sourceWidth":12,"sourceHeight":10})"),
       "outside its frame"},
      {table(frame, R"("sheetContentWidth":20,"sheetContentHeight":20,"frameIndex":[])"), "frameIndex"},
      {table(frame, R"("sheetContentWidth":20,"sheetContentHeight":20,"frameIndex":{"a":2})"), "lacks: a"},
      {table(frame, R"("sheetContentWidth":20,"sheetContentHeight":20,"frameIndex":{"a":"1"})"), "lacks: a"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(farm::parseFrameTable(c.text, &error)) << c.text;
    // Only a fragment of the message is compared, so its wording may change as long as it still
    // names the cause.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(FrameTableModules, ReadTheirFileOnceAndLookUpFrameNames) {
  FarmBook b;
  json idle = {{"frames", json::array()}, {"sheetContentWidth", 1989}, {"sheetContentHeight", 1006}};
  idle["frames"].push_back({{"x", 2}, {"y", 2}, {"width", 550}, {"height", 600}});
  json index = {{"Farmer_IdleBlink", 1}};
  for (int n = 1; n <= 10; ++n) {
    // Five frames to a row: n = 6 starts the second row at (554, 504). The last one, at (1702,
    // 504), ends at 1987 x 1004, just inside the sheet; a wider step would get the whole table
    // rejected.
    idle["frames"].push_back({{"x", 554 + (n - 1) % 5 * 287}, {"y", 2 + (n - 1) / 5 * 502}, {"width", 285}, {"height", 500},
                              {"sourceX", 159}, {"sourceY", 85}, {"sourceWidth", 550}, {"sourceHeight", 600}});
    char name[32];
    std::snprintf(name, sizeof name, "Farmer_IdleBlink%04d", n);
    // The untrimmed frame takes entry 1, so the numbered names are shifted by one and
    // Farmer_IdleBlink0010 is frame 11.
    index[name] = n + 1;
  }
  idle["frameIndex"] = index;
  b.h.assets.write("sprites/Farmer_IdleSheet.json", idle.dump());

  auto& tables = b.scenes.sharedModule<farm::FrameTables>();
  const farm::FrameTableModule m(b.scenes, "Farmer_IdleSheet");
  EXPECT_EQ(m.getSheet().frames.size(), 11u);
  EXPECT_EQ(m.getFrameIndex("Farmer_IdleBlink"), 1);
  EXPECT_EQ(m.getFrameIndex("Farmer_IdleBlink0001"), 2);
  EXPECT_EQ(m.getFrameIndex("Farmer_IdleBlink0010"), 11);
  // An unknown name gives an empty optional, not an exception or a frame number that could be used
  // by mistake.
  EXPECT_EQ(m.getFrameIndex("Farmer_IdleBlink0011"), std::nullopt);
  EXPECT_EQ(tables.pigBlinking.getFrameIndex("Piggy_IdleBlink0020"), 20);
  EXPECT_EQ(tables.pigBlinking.imageFile(), "sprites/Piggy_Blinking.png");

  // Read once: a later change to the file does not reach the module.
  b.h.assets.write("sprites/Farmer_IdleSheet.json", "{}");
  // Eleven frames remain although the file is now an empty object: the module answers from the
  // table it has already parsed.
  EXPECT_EQ(m.getSheet().frames.size(), 11u);
  EXPECT_EQ(&b.scenes.sharedModule<farm::FrameTables>(), &tables);
}

TEST(FrameTableModules, ABrokenOrMissingTableGivesAPlaceholderSpriteAndOneLine) {
  FarmBook b;
  // The region ends at 900 + 179 = 1079 on a sheet 907 wide, which makes this the rejected table.
  // The quarter view gets an image but no table, which makes it the missing one.
  b.h.assets.write("sprites/SheepSheet.json", R"({"frames":[{"x":900,"y":0,"width":179,"height":171}],
      "sheetContentWidth":907,"sheetContentHeight":867})");
  b.h.assets.write("sprites/SheepSheet.png");
  b.h.assets.write("sprites/FarmerQTRview.png");
  auto& tables = b.scenes.sharedModule<farm::FrameTables>();
  for (const farm::FrameTableModule* m : {&tables.sheep, &tables.farmerQuarterView}) {
    SCOPED_TRACE(m->name());
    // Cleared for each module, so that the count below covers only its own lines.
    b.h.logs.clear();
    EXPECT_TRUE(m->getSheet().empty());
    // The sequence names 24 frames while the sheet has none. Playing it must still work, with no
    // current frame but a size above zero.
    auto sprite = b.h.engine->display.newSprite(m->imageSheet(), plat::Sequence::range(1, 24, 2000));
    sprite->play();
    b.h.wait(500);
    EXPECT_EQ(sprite->currentFrame(), nullptr);
    EXPECT_GT(sprite->width(), 0);
    // A repeated request must not log again: a failed read is remembered like a successful one.
    m->getSheet();
    ASSERT_EQ(b.h.logs.size(), 1u);
    EXPECT_EQ(b.h.logs[0], m == &tables.sheep
                               ? "frame table sprites/SheepSheet.json rejected (a frame lies outside the sheet); "
                                 "its sprites show a placeholder"
                               : "assets: missing file sprites/FarmerQTRview.json");
  }
}

TEST(GridSheets, AreCutLeftToRightThenDownwardsAndFitTheirImages) {
  testsupport::Harness h;
  const auto& display = h.engine->display;
  for (const auto& g : {farm::kCowNewGrid, farm::kHorseNewGrid, farm::kPiggyBlinkingRightGrid, farm::kHorseGrid,
                        farm::kCowGrid, farm::kFarmerBlinkIdleGrid}) {
    auto sheet = farm::gridSheet(display, g);
    EXPECT_EQ(sheet->frames.size(), static_cast<std::size_t>(g.frames)) << g.file;
    EXPECT_EQ(sheet->assetPath, "sprites/" + std::string(g.file));
  }
  auto cow = farm::gridSheet(display, farm::kCowNewGrid);
  // The cow's cells are 600 x 385 in two columns. Index 1 is the right cell of the first row,
  // index 2 starts the second row, and index 4 the third at 770.
  EXPECT_EQ(std::make_pair(cow->frames[1].x, cow->frames[1].y), std::make_pair(600, 0));
  EXPECT_EQ(std::make_pair(cow->frames[2].x, cow->frames[2].y), std::make_pair(0, 385));
  EXPECT_EQ(std::make_pair(cow->frames[4].x, cow->frames[4].y), std::make_pair(0, 770));
  // The verse horse's sheet, cut with the eleventh cell its sequence names.
  auto horse = farm::gridSheet(display, farm::kHorseNewGrid, 11);
  ASSERT_EQ(horse->frames.size(), 11u);
  EXPECT_EQ(std::make_pair(horse->frames[10].x, horse->frames[10].y), std::make_pair(682, 1500));
  EXPECT_FALSE(h.logged("outside the sheet"));
}

}  // namespace
