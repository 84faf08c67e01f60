// The packed sprite sheets' frame tables: counts, names, the telling region patterns, and the
// JSON data files the app reads.
#include "images/frame_layout.h"
#include "images/sheet_list.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <tuple>

namespace assetgen {
namespace {

// Returns a reference into kPackedModules, so it stays valid after the call. An unknown name
// throws, which fails the calling test instead of letting it check the wrong module.
const PackedModule& module(std::string_view name) {
  for (const auto& m : kPackedModules)
    if (m.name == name) return m;
  throw std::runtime_error("no module " + std::string(name));
}

// Counts regions by position and size on the sheet. Frames that reuse a region count once, even
// when their source offsets differ.
int distinctRegions(const FrameTable& t) {
  std::set<std::tuple<int, int, int, int>> regions;
  for (const Frame& f : t.frames) regions.insert({f.x, f.y, f.width, f.height});
  return static_cast<int>(regions.size());
}

// Compares the size of the packed region and its offset inside the full frame. The place on the
// sheet is left out, so frames stored apart can match; an untrimmed frame never does.
bool trimmedAs(const Frame& f, int w, int h, int sx, int sy) {
  return f.trimmed && f.width == w && f.height == h && f.sourceX == sx && f.sourceY == sy;
}

TEST(FrameTables, EveryFrameLiesInsideItsSheetAndFrameAndNoRegionsOverlap) {
  for (const auto& m : kPackedModules) {
    SCOPED_TRACE(std::string(m.name));
    const FrameTable t = frameTable(m);
    ASSERT_EQ(t.frames.size(), static_cast<size_t>(m.frames));
    EXPECT_EQ(t.sheetWidth, m.sheetWidth);
    EXPECT_EQ(t.sheetHeight, m.sheetHeight);
    for (size_t i = 0; i < t.frames.size(); ++i) {
      const Frame& f = t.frames[i];
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      EXPECT_GE(f.x, 0);
      EXPECT_GE(f.y, 0);
      EXPECT_LE(f.x + f.width, m.sheetWidth);
      EXPECT_LE(f.y + f.height, m.sheetHeight);
      // The source fields are checked just for trimmed frames, where the packed region has to fit
      // inside the full frame at its offset.
      if (f.trimmed) {
        EXPECT_EQ(f.sourceWidth, m.sourceWidth);
        EXPECT_EQ(f.sourceHeight, m.sourceHeight);
        EXPECT_GE(f.sourceX, 0);
        EXPECT_GE(f.sourceY, 0);
        EXPECT_LE(f.sourceX + f.width, m.sourceWidth);
        EXPECT_LE(f.sourceY + f.height, m.sourceHeight);
      }
      // Looking back at earlier frames compares each pair once.
      for (size_t j = 0; j < i; ++j) {
        const Frame& g = t.frames[j];
        // Repeated frames share one region on purpose; only a partial overlap is wrong.
        if (sameRegion(f, g)) continue;
        // Two regions are apart when one ends at or before the start of the other on either axis.
        // Piggy_Blinking has regions 358 wide at x 2 and x 362: the first ends at 360, so they
        // pass.
        const bool apart = f.x + f.width <= g.x || g.x + g.width <= f.x || f.y + f.height <= g.y ||
                           g.y + g.height <= f.y;
        EXPECT_TRUE(apart) << "overlaps frame " << j + 1;
      }
    }
  }
}

TEST(FrameTables, FrameNamesCountFromTheStem) {
  for (const auto& m : kPackedModules) {
    const FrameTable t = frameTable(m);
    ASSERT_EQ(t.names.size(), static_cast<size_t>(m.frames)) << m.name;
    // A set drops duplicates, so equal sizes mean that no name occurs twice. The JSON index is
    // keyed by name and could not hold a duplicate.
    EXPECT_EQ(std::set<std::string>(t.names.begin(), t.names.end()).size(), t.names.size()) << m.name;
  }
  EXPECT_EQ(frameTable(module("SheepSheet")).names.front(), "Sheep_anime0001");
  EXPECT_EQ(frameTable(module("dddd")).names.back(), "ChickyWalk0035");
  // This module's first name has no number, so index 10 holds 0010, whereas in SheepSheet index 0
  // already holds 0001.
  const FrameTable idle = frameTable(module("Farmer_IdleSheet"));
  EXPECT_EQ(idle.names[0], "Farmer_IdleBlink");
  EXPECT_EQ(idle.names[1], "Farmer_IdleBlink0001");
  EXPECT_EQ(idle.names[10], "Farmer_IdleBlink0010");
}

TEST(FrameTables, UniformModulesHaveOneRegionSizeAndOffset) {
  struct Case {
    const char* module;
    int w, h, sx, sy, regions;
  };
  // The last number is how many different places on the sheet the frames use; size and offset must
  // be the same in every frame.
  for (const Case& c : {Case{"SheepSheet", 179, 171, 186, 115, 24}, Case{"FarmerQTRview", 438, 496, 87, 0, 12},
                        Case{"Farmer_wBucket", 376, 501, 72, 27, 12}, Case{"Piggy_Blinking", 358, 280, 355, 242, 2}}) {
    SCOPED_TRACE(c.module);
    const FrameTable t = frameTable(module(c.module));
    for (const Frame& f : t.frames) EXPECT_TRUE(trimmedAs(f, c.w, c.h, c.sx, c.sy));
    EXPECT_EQ(distinctRegions(t), c.regions);
  }
}

TEST(FrameTables, PigBlinksAtFramesTenAndEleven) {
  const FrameTable t = frameTable(module("Piggy_Blinking"));
  // Frames are numbered from 1, hence n - 1. The x position alone tells the two regions apart.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(t.frames[n - 1].x, (n == 10 || n == 11) ? 362 : 2) << n;
}

TEST(FrameTables, ChickRepeatsItsStandingAndPeckingRegions) {
  const FrameTable t = frameTable(module("dddd"));
  auto f = [&](int n) { return t.frames[n - 1]; };
  for (int n = 1; n <= 35; ++n) {
    // Frames 30 to 34 use a smaller region with its own offset.
    if (n >= 30 && n <= 34)
      EXPECT_TRUE(trimmedAs(f(n), 91, 71, 293, 225)) << n;
    else
      EXPECT_TRUE(trimmedAs(f(n), 93, 95, 276, 201)) << n;
  }
  for (int n = 21; n <= 24; ++n) EXPECT_TRUE(sameRegion(f(n), f(20))) << n;
  for (int n = 26; n <= 29; ++n) EXPECT_TRUE(sameRegion(f(n), f(25))) << n;
  for (int n = 31; n <= 34; ++n) EXPECT_TRUE(sameRegion(f(n), f(30))) << n;
  EXPECT_FALSE(sameRegion(f(20), f(25)));
  EXPECT_FALSE(sameRegion(f(35), f(20)));
  // Frames 1 to 20 give 20 regions, and the runs starting at 25 and 30 and the single frame 35 add
  // one each: 23.
  EXPECT_EQ(distinctRegions(t), 23);
}

TEST(FrameTables, IdleFarmerStartsUntrimmed) {
  const FrameTable t = frameTable(module("Farmer_IdleSheet"));
  // The first frame is stored whole at 550 by 600, while the other ten are cut down to 285 by 500.
  EXPECT_FALSE(t.frames[0].trimmed);
  EXPECT_EQ(t.frames[0].width, 550);
  EXPECT_EQ(t.frames[0].height, 600);
  for (int n = 2; n <= 11; ++n) EXPECT_TRUE(trimmedAs(t.frames[n - 1], 285, 500, 159, 85)) << n;
}

TEST(FrameTables, CloudsStartEmptyAndDriftOneRegionOverThreeFrames) {
  const FrameTable t = frameTable(module("CloudsFloat"));
  EXPECT_EQ(t.frames[0].width, 1);
  EXPECT_EQ(t.frames[0].height, 1);
  // Index 31 is frame 32. It and the next two show the same pixels, so the movement comes from
  // their three different sourceX values alone.
  const Frame& a = t.frames[31];
  EXPECT_TRUE(sameRegion(a, t.frames[32]));
  EXPECT_TRUE(sameRegion(a, t.frames[33]));
  EXPECT_EQ(std::set<int>({a.sourceX, t.frames[32].sourceX, t.frames[33].sourceX}).size(), 3u);
}

TEST(FrameTables, JsonCarriesTheTableAndSourceFieldsOnlyForTrimmedFrames) {
  for (const auto& m : kPackedModules) {
    SCOPED_TRACE(std::string(m.name));
    const FrameTable t = frameTable(m);
    const auto j = nlohmann::json::parse(frameTableJson(t));
    EXPECT_EQ(j.at("sheetContentWidth"), m.sheetWidth);
    EXPECT_EQ(j.at("sheetContentHeight"), m.sheetHeight);
    ASSERT_EQ(j.at("frames").size(), t.frames.size());
    for (size_t i = 0; i < t.frames.size(); ++i) {
      const auto& jf = j["frames"][i];
      const Frame& f = t.frames[i];
      EXPECT_EQ(jf.at("x"), f.x);
      EXPECT_EQ(jf.at("y"), f.y);
      EXPECT_EQ(jf.at("width"), f.width);
      EXPECT_EQ(jf.at("height"), f.height);
      // Checks both directions: a trimmed frame must have the field and an untrimmed one must not.
      EXPECT_EQ(jf.contains("sourceX"), f.trimmed);
      if (f.trimmed) {
        EXPECT_EQ(jf.at("sourceX"), f.sourceX);
        EXPECT_EQ(jf.at("sourceY"), f.sourceY);
        EXPECT_EQ(jf.at("sourceWidth"), f.sourceWidth);
        EXPECT_EQ(jf.at("sourceHeight"), f.sourceHeight);
      }
    }
    ASSERT_EQ(j.at("frameIndex").size(), t.names.size());
    // The index maps a name to its frame number counted from 1, so Farmer_IdleBlink gives 1 and
    // Farmer_IdleBlink0001 gives 2. With the size check above, no extra names can slip in.
    for (size_t i = 0; i < t.names.size(); ++i) EXPECT_EQ(j["frameIndex"].at(t.names[i]), i + 1);
  }
}

TEST(GridSheets, TheSheetHoldsEveryCellThatIsDrawn) {
  for (const auto& g : kGridSheets) {
    // Integer division counts whole cells only: a sheet 1000 wide with frames 300 wide has three
    // columns, and the remaining 100 are ignored.
    const int cells = (g.sheetWidth / g.frameWidth) * (g.sheetHeight / g.frameHeight);
    EXPECT_GE(cells, g.cellsDrawn) << g.file;
    // A sheet may have more cells drawn than the frames it lists, but not fewer.
    EXPECT_GE(g.cellsDrawn, g.frames) << g.file;
  }
}

}  // namespace
}  // namespace assetgen
