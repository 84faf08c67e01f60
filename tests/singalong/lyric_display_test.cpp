// The lyric display on the virtual clock, through the automation state, the word trace and the API.
// The harness font is 0.5 em wide per byte and 1.2 em high: at size 45 a byte is 22.5 wide, at 35
// it is 17.5 wide, and the row pitch is 1.2 x 42 = 50.4.
#include "render/text/ttf_font.h"
#include "book/page_registry.h"
#include "singalong/lyric_display.h"
#include "singalong/verse_texts.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace testsupport;
using nlohmann::json;

namespace {

constexpr double kFirstX = 531.04, kLaterX = 591.04, kRow1 = 157.52, kPitch = 50.4, kRow2 = kRow1 + kPitch;
constexpr double kByte45 = 22.5;

struct LyricTest : ::testing::Test {
  Harness h;
  shell::Book app{*h.engine};
  shell::SceneManager& scenes = app.sceneManager();
  singalong::LyricDisplay& lyricDisplay = singalong::LyricDisplay::of(scenes);
  plat::GroupPtr view;
  double t0 = 0;

  LyricTest() {
    h.assets.write("images/text_bg_center.png");
    h.app = [this](json& s) { app.describe(s); };
    app.start(book::registerPages);
    h.wait(100);
    view = h.engine->director.viewOf("page_1");
    lyricDisplay.running = true;
  }
  plat::TimerHandle start(std::string_view text, const std::vector<int>& delays) {
    t0 = h.engine->clock.now();
    return lyricDisplay.start(text, delays, *view);
  }
  // Waits until `ms` after the start of the display.
  void at(double ms) { h.wait(t0 + ms - h.engine->clock.now()); }
  json lyric() const { return h.state()["lyric"]; }
  std::vector<double> wordTimes() const {
    std::vector<double> out;
    for (const auto& e : h.events("word")) out.push_back(e["t"].get<double>() - t0);
    return out;
  }
};

const json kHighlight = {247, 117, 119}, kBlack = {0, 0, 0};

TEST_F(LyricTest, WordsAppearEndToEndInThePanelAndPopInThenTurnBlack) {
  auto first = start(" ab cde fg ", {500, 360, 100, 999});
  EXPECT_TRUE(first.pending());
  at(499);
  EXPECT_TRUE(lyric().empty());
  at(500);
  auto l = lyric();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["text"], "ab");
  EXPECT_DOUBLE_EQ(l[0]["x"].get<double>(), kFirstX);
  EXPECT_DOUBLE_EQ(l[0]["y"].get<double>(), kRow1);
  EXPECT_DOUBLE_EQ(l[0]["scale"].get<double>(), 1.3);
  EXPECT_EQ(l[0]["color"], kHighlight);
  auto ev = h.events("word");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]["n"], 1);
  EXPECT_EQ(ev[0]["text"], "ab");
  EXPECT_DOUBLE_EQ(ev[0]["x"].get<double>(), kFirstX);

  // A layer added since the last word goes behind the lyric group at the next word.
  auto cloud = h.engine->display.newImage("images/p1_layer_3.png", 2124, 198);
  view->insert(cloud);
  at(850);
  EXPECT_EQ(lyric()[0]["color"], kBlack);
  EXPECT_DOUBLE_EQ(lyric()[0]["scale"].get<double>(), 1);
  at(860);
  auto top = plat::as<plat::Group>(view->children().back());
  ASSERT_TRUE(top);
  EXPECT_EQ(plat::as<plat::Image>(top->children().front())->assetPath, "images/text_bg_center.png");
  EXPECT_DOUBLE_EQ(top->children().front()->width(), 1228.8);
  EXPECT_DOUBLE_EQ(top->children().front()->worldBounds().left, 471.04);
  EXPECT_DOUBLE_EQ(top->children().front()->worldBounds().bottom, 307.52);

  // Word 3 comes 100 ms after word 2: it turns black when word 2's pop-in ends, before its own.
  at(960);
  l = lyric();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_DOUBLE_EQ(l[1]["x"].get<double>(), kFirstX + 3 * kByte45);  // "ab " at size 45
  EXPECT_DOUBLE_EQ(l[2]["x"].get<double>(), kFirstX + 7 * kByte45);  // then "cde "
  // Word 2 was still popping in: it takes its size at once so it does not cover word 3.
  EXPECT_DOUBLE_EQ(l[1]["scale"].get<double>(), 1);
  EXPECT_DOUBLE_EQ(l[2]["scale"].get<double>(), 1.3);
  at(1209);
  EXPECT_EQ(lyric()[2]["color"], kHighlight);
  at(1210);
  l = lyric();
  EXPECT_EQ(l[1]["color"], kBlack);
  EXPECT_EQ(l[2]["color"], kBlack);
  EXPECT_GT(l[2]["scale"].get<double>(), 1.0);

  // The fourth delay entry starts the text again, as the recording sings it.
  at(4000);
  ASSERT_EQ(lyric().size(), 4u);
  EXPECT_EQ(lyric()[3]["text"], "ab");
  EXPECT_EQ(wordTimes(), (std::vector<double>{500, 860, 960, 1959}));
  EXPECT_FALSE(h.logged("lyric:"));
}

TEST_F(LyricTest, FullLinesBreakAndLaterBreaksScrollBothRowsBeforeTheNewRowsFirstWord) {
  // With its leading space the first line overfills at word 5 (47 bytes at size 35 > 819.2);
  // the second line, measured without one, holds words 5-9 (46 bytes); word 10 and word 14 break.
  const std::string text =
      "aaaaaaaa1 aaaaaaaa2 aaaaaaaa3 aaaaaaaa4 bbbbb5 cccccccc6 cccccccc7 cccccccc8 cccccccc9 "
      "dddddddd10 eeeeeee11 eeeeeee12 eeeeeee13 fffffff14 ";
  start(text, std::vector<int>(14, 500));
  at(2000);
  const json line1 = lyric();
  at(2500);
  auto l = lyric();
  ASSERT_EQ(l.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l[i]["y"], line1[i]["y"]) << "the first break moves nothing";
  EXPECT_DOUBLE_EQ(l[4]["x"].get<double>(), kLaterX);
  EXPECT_DOUBLE_EQ(l[4]["y"].get<double>(), kRow2);
  at(4500);
  l = lyric();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_DOUBLE_EQ(l[5]["x"].get<double>(), kLaterX + 7 * kByte45);
  EXPECT_DOUBLE_EQ(l[8]["y"].get<double>(), kRow2);

  // Word 10 will start line 3: 400 ms before it comes, line 1 fades where it is and line 2 rises
  // to the first row, so that word 10 appears on a clear row.
  at(4600);
  EXPECT_NEAR(lyric()[5]["y"].get<double>(), kRow2, 1e-9);
  at(4700);
  l = lyric();
  EXPECT_NEAR(l[0]["y"].get<double>(), kRow1, 1e-9);  // never above the panel's first row
  EXPECT_NEAR(l[0]["alpha"].get<double>(), 0.5, 1e-9);
  EXPECT_NEAR(l[5]["y"].get<double>(), kRow2 - kPitch / 4, 1e-9);
  EXPECT_TRUE(l[0]["visible"].get<bool>());
  at(4800);
  EXPECT_FALSE(lyric()[0]["visible"].get<bool>());
  EXPECT_NEAR(lyric()[5]["y"].get<double>(), kRow2 - kPitch / 2, 1e-9);
  at(5000);
  l = lyric();
  ASSERT_EQ(l.size(), 10u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(l[i]["visible"].get<bool>());
    EXPECT_NEAR(l[i]["y"].get<double>(), kRow1, 1e-9);
  }
  for (int i = 4; i < 9; ++i) EXPECT_NEAR(l[i]["y"].get<double>(), kRow1, 1e-9);
  EXPECT_DOUBLE_EQ(l[9]["x"].get<double>(), kLaterX);
  EXPECT_DOUBLE_EQ(l[9]["y"].get<double>(), kRow2);

  at(7000);  // word 14: line 2 has left and line 3 has risen as it comes
  EXPECT_NEAR(lyric()[9]["y"].get<double>(), kRow1, 1e-9);
  at(7400);
  l = lyric();
  ASSERT_EQ(l.size(), 14u);
  for (int i = 4; i < 9; ++i) EXPECT_FALSE(l[i]["visible"].get<bool>());
  for (int i = 9; i < 13; ++i) EXPECT_NEAR(l[i]["y"].get<double>(), kRow1, 1e-9);
  EXPECT_DOUBLE_EQ(l[13]["x"].get<double>(), kLaterX);
  EXPECT_DOUBLE_EQ(l[13]["y"].get<double>(), kRow2);
}

TEST_F(LyricTest, ClearingTheRunFlagStopsTheNextWordAndLeavesTheDisplayAlone) {
  auto first = start("one two three four ", {100, 100, 100, 100});
  at(100);
  first.cancel();  // only the first step's timer: cancelling it now changes nothing
  at(200);
  ASSERT_EQ(lyric().size(), 2u);
  lyricDisplay.running = false;
  at(560);
  const json frozen = lyric();
  EXPECT_EQ(frozen.size(), 2u);
  lyricDisplay.running = true;  // setting it again does not resume the stopped display
  at(3000);
  EXPECT_EQ(lyric(), frozen);
  EXPECT_EQ(h.events("word").size(), 2u);
}

TEST_F(LyricTest, ANewCallReplacesTheRunningDisplayAtOnce) {
  start("old words here now ", {100, 100, 100, 100});
  at(250);
  ASSERT_EQ(lyric().size(), 2u);
  const std::size_t before = view->numChildren();
  start("new text ", {300, 300});
  EXPECT_TRUE(lyric().empty());
  EXPECT_FALSE(lyricDisplay.popIn.running());
  EXPECT_EQ(view->numChildren(), before) << "the old panel went, the new one came";
  at(299);
  EXPECT_EQ(h.events("word").size(), 2u) << "the old display's next word never comes";
  at(600);
  auto l = lyric();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["text"], "new");
  EXPECT_DOUBLE_EQ(l[0]["x"].get<double>(), kFirstX);
  EXPECT_EQ(wordTimes().back(), 600);
}

TEST_F(LyricTest, WordSplittingAndDelayTablesOfOtherLengths) {
  struct Case {
    const char* text;
    std::vector<int> delays;
    std::vector<std::string> words;
    std::vector<double> times;
    const char* log;
  };
  const Case cases[] = {
      {" a  b ", {100, 200, 300}, {"a", "", "b"}, {100, 300, 600}, nullptr},
      // A table that covers the text more than once shows it again, entry by entry.
      {"a b", {50, 50, 50, 50}, {"a", "b", "a", "b"}, {50, 100, 150, 200}, nullptr},
      {"a b c ", {50, 50, 50, 50}, {"a", "b", "c", "a"}, {50, 100, 150, 200}, nullptr},
      {"a b c d ", {100, 100}, {"a", "b"}, {100, 200}, "lyric: the delay table has 2 entries for 4 words"},
      {"a b ", {}, {}, {}, "lyric: the delay table has 0 entries for 2 words"},
      {"", {100}, {}, {}, "lyric: the text has no words"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    h.trace.clear();
    h.logs.clear();
    start(c.text, c.delays);
    at(2000);
    std::vector<std::string> words;
    for (const auto& w : lyric()) words.push_back(w["text"]);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(wordTimes(), c.times);
    const auto lyricLines = std::count_if(h.logs.begin(), h.logs.end(), [](const std::string& l) { return l.starts_with("lyric:"); });
    EXPECT_EQ(lyricLines, c.log ? 1 : 0);
    if (c.log) {
      EXPECT_TRUE(h.logged(c.log));
    }
  }
}

TEST_F(LyricTest, EveryWordOfTheLongestVerseLandsOnItsSumLoopAfterLoop) {
  const singalong::VerseRecording* longest = nullptr;
  for (const auto& v : singalong::verseRecordings())
    if (!longest || singalong::splitWords(v.text).size() > singalong::splitWords(longest->text).size()) longest = &v;
  ASSERT_TRUE(longest);
  const std::size_t words = singalong::splitWords(longest->text).size();
  ASSERT_EQ(words, 78u);
  EXPECT_EQ(longest->tableName, "D9");
  ASSERT_GE(longest->delays.size(), words);
  std::vector<double> sums(words);
  std::partial_sum(longest->delays.begin(), longest->delays.begin() + static_cast<long>(words), sums.begin());

  // The verse restarts from a timer, as a verse page restarts it from its sound's completion.
  const double loopMs = sums.back() + 1234.5;
  std::vector<double> loopStarts;
  std::function<void()> loop = [&] {
    loopStarts.push_back(h.engine->clock.now());
    lyricDisplay.start(longest->text, longest->delays, *view);
    if (loopStarts.size() < 3) h.engine->timers.after(loopMs, loop);
  };
  loop();
  // Frame by frame: the words shown are exactly those whose sums have passed.
  while (h.engine->clock.now() + plat::Engine::kFrameMs < loopStarts[0] + loopMs) {
    h.wait(plat::Engine::kFrameMs);
    const double since = h.engine->clock.now() - loopStarts[0];
    const auto due = std::upper_bound(sums.begin(), sums.end(), since) - sums.begin();
    ASSERT_EQ(lyricDisplay.words().size(), static_cast<std::size_t>(due)) << "at " << since << " ms";
  }
  h.wait(3 * loopMs);
  ASSERT_EQ(loopStarts.size(), 3u);
  const auto ev = h.events("word");
  ASSERT_EQ(ev.size(), 3 * words);
  for (std::size_t i = 0; i < ev.size(); ++i) {
    const std::size_t loopIndex = i / words, w = i % words;
    EXPECT_EQ(ev[i]["n"], w + 1);
    EXPECT_DOUBLE_EQ(ev[i]["t"].get<double>(), loopStarts[loopIndex] + sums[w]) << "loop " << loopIndex << " word " << w + 1;
  }
}

TEST_F(LyricTest, TheAutomationStateCarriesTheRunFlag) {
  EXPECT_EQ(h.state()["animRn"], true);
  lyricDisplay.running = false;
  EXPECT_EQ(h.state()["animRn"], false);
}

}  // namespace

namespace {

// With the book's own font, every verse of every language keeps to the panel: lines break only
// between words, a word never reaches past the panel's right edge, and accented letters and the
// opening marks are measured as the letters they are.
TEST(LyricLines, EveryVerseOfEveryLanguageBreaksBetweenWordsInsideThePanel) {
  render::TtfFont font;
  Harness h(FARM_ASSETS_DIR, font, [](const std::string&) { return std::optional<double>(1000); });
  shell::Book app{*h.engine};
  app.start(book::registerPages);
  h.wait(100);
  auto& lyric = singalong::LyricDisplay::of(app.sceneManager());
  const double panelRight = lyric.panelLeft() + 0.6 * plat::kCanvasWidth;
  for (const singalong::SongLyrics* song : singalong::songLyrics())
    for (const singalong::VerseRecording& v : singalong::verseRecordings(song->language)) {
      SCOPED_TRACE(std::string(v.language) + " " + std::string(v.audio));
      h.trace.clear();
      lyric.running = true;
      lyric.start(v.text, v.delays, *h.engine->director.viewOf("page_1"));
      h.wait(std::accumulate(v.delays.begin(), v.delays.end(), 0) + 100.0);
      const auto words = h.events("word");
      ASSERT_EQ(words.size(), v.delays.size());
      const auto text = singalong::splitWords(v.text);
      for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string shown = words[k]["text"];
        EXPECT_EQ(shown, text[k % text.size()]);
        double w = 0, hgt = 0;
        font.measure(shown + " ", singalong::LyricDisplay::kWordSize, w, hgt);
        EXPECT_LE(words[k]["x"].get<double>() + w, panelRight) << shown;
        const double y = words[k]["y"];
        EXPECT_TRUE(y == lyric.firstRowY() || y == lyric.firstRowY() + lyric.rowPitch()) << shown;
        // A word left of the one before starts a new row, at the row's indent.
        if (k > 0 && words[k]["x"].get<double>() < words[k - 1]["x"].get<double>()) {
          EXPECT_DOUBLE_EQ(words[k]["x"].get<double>(), lyric.panelLeft() + 120) << shown;
        }
      }
    }
}

}  // namespace
