/*
 * Checks the verse tables as plain data, without starting the book or moving a clock. Recordings,
 * page records, layer lists and removal lists are read through the catalogue's own functions and
 * compared with each other or with expected values written out here. A page that is moved, added
 * or given other layers may therefore need its expectations changed here too.
 */
#include "singalong/verse_catalogue.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using singalong::Animal;
using singalong::versePageRecord;

namespace {

TEST(VerseCatalogue, EveryVerseRecordingHasItsPageAndEveryDelayTableCoversItsText) {
  const auto& recordings = singalong::verseRecordings();
  ASSERT_EQ(singalong::verseCatalogue().size(), recordings.size());
  for (const auto& v : recordings) {
    const auto* r = versePageRecord(v.page);
    ASSERT_TRUE(r) << v.page;
    // Compares addresses: the record must refer to this very recording. Together with the equal
    // counts above, this means two recordings cannot share one page's record.
    EXPECT_EQ(&r->verse, &v) << v.page;
    const auto words = singalong::splitWords(v.text);
    EXPECT_FALSE(words.empty()) << v.page;
    EXPECT_GE(v.delays.size(), words.size()) << v.page << ": a word without its moment";
    EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const auto& w) { return w.empty(); })) << v.page;
  }
}

TEST(VerseCatalogue, LayersPutTheFarmerClearOfTheAnimal) {
  for (const auto& r : singalong::verseCatalogue()) {
    const auto farmer = std::find_if(r.layers.begin(), r.layers.end(), [&](const auto& l) { return l.key == r.farmer; });
    ASSERT_NE(farmer, r.layers.end()) << r.number;
    const auto farmerAt = static_cast<std::size_t>(farmer - r.layers.begin());
    const bool horseInFront = r.number == 12 || r.number == 16;
    // animalAt is the place in the list where the animal goes in, so a farmer at the same index
    // lies above it: with animalAt 2, a farmer at 2 is in front and one at 1 is behind.
    EXPECT_EQ(farmerAt >= r.animalAt, !horseInFront) << r.number;
    // The cow stands on the left, the horse and the pigs on the right.
    EXPECT_EQ(farmer->x > 1024, r.animal() == Animal::Cow) << r.number;
    EXPECT_GE(r.animalAt, 1u) << r.number << ": the background comes first";
    for (const auto& l : r.layers) {
      const bool cowBgKey = l.key == "Cow_Scene_Bg";
      EXPECT_EQ(cowBgKey, (r.number == 2 || r.number == 11) && &l == &r.layers.front()) << r.number;
      // This one key differs from the name its layer carries; for the other layers key and name
      // are the same.
      EXPECT_EQ(l.layerName(), cowBgKey ? "Cow_Scene" : l.key) << r.number;
    }
    if (r.cloudsFront) {
      EXPECT_EQ(*r.cloudsFront, r.farmer) << r.number;
    }
  }
}

TEST(VerseCatalogue, StandardFarmersAreLoopingSpritesAndOthersImages) {
  struct Case {
    int page;
    std::string key;
    std::size_t frames;
    double ms, scale;
  };
  for (const Case& c : std::vector<Case>{{2, "Farmer_Pose_2", 12, 2000, 1.6}, {3, "Farmer_Pose_2", 12, 2000, 1.4},
                                         {4, "Farmer_Pose_1", 10, 1700, 1.9}}) {
    const auto& r = *versePageRecord(c.page);
    const auto& f = *std::find_if(r.layers.begin(), r.layers.end(), [&](const auto& l) { return l.key == r.farmer; });
    EXPECT_EQ(f.key, c.key);
    EXPECT_EQ(f.type, framework::LayerSpec::Type::Sprite);
    EXPECT_EQ(f.sequence.frames.size(), c.frames);
    EXPECT_EQ(f.sequence.frames.front(), 1);
    EXPECT_EQ(f.sequence.timeMs, c.ms);
    EXPECT_EQ(f.sequence.loopCount, 0);
    EXPECT_EQ(f.xScale.value_or(1), c.scale);
  }
  // Under the sing-yourself buttons, which every verse page has on top.
  for (const auto& r : singalong::verseCatalogue())
    for (const auto& l : r.layers)
      if (r.number > 4 && l.key != "Sing") {
        EXPECT_EQ(l.type, framework::LayerSpec::Type::Image) << r.number;
      }
}

TEST(VerseCatalogue, RemovalsAreTheNeighboursWithinTheBookAndTheGospelStepsOver) {
  // Neighbours in the chain, plus the page a gospel turn reaches by stepping over page 16: page 15
  // also lists page_17, and page 17 also lists page_15. Order counts, since whole vectors are
  // compared.
  const std::map<int, std::vector<std::string>> cases = {
      {2, {"page_1", "page_3"}},
      {4, {"page_3", "select"}},
      {15, {"page_14", "page_16", "page_17"}},
      {17, {"page_15", "page_16", "page_18"}},
      {23, {"page_22"}},
  };
  for (const auto& [number, removals] : cases) {
    const auto* r = singalong::versePageRecord(number);
    ASSERT_TRUE(r) << number;
    EXPECT_EQ(r->removals(), removals) << number;
  }
}

}  // namespace
