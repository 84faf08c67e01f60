// The reader's choice of language on the options page, with the generated assets: the choice is
// the book's language from the next page on, it is kept for the next run, and a store without a
// usable choice leaves the language the book was started in.
#include "platform/system/language.h"
#include "shell/book_words.h"
#include "singalong/verse_texts.h"
#include "support/real_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace testsupport;
using nlohmann::json;

namespace {

// The file an image of the shown page was resolved to, by the picture's name.
std::string shownFile(const plat::DisplayObject& o, const std::string& assetPath) {
  if (o.kind == plat::Kind::Image) {
    const auto& im = static_cast<const plat::Image&>(o);
    return im.assetPath == assetPath ? im.filePath : "";
  }
  if (o.kind != plat::Kind::Group) return "";
  for (const auto& c : static_cast<const plat::Group&>(o).children())
    if (std::string f = shownFile(*c, assetPath); !f.empty()) return f;
  return "";
}

std::string firstSungWord(const std::string& language) {
  const std::string& text = singalong::verseForPage(2, language)->text;
  return text.substr(0, text.find(' '));
}

std::string ownFolder(const std::string& language) {
  return std::string(FARM_ASSETS_DIR) + "/" + (language == "en" ? "" : language + "/");
}

struct LanguageChoice : ::testing::Test {
  ScratchDir documents;
  std::string store() {
    std::ifstream in(documents.file("plixVars.json"));
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(LanguageChoice, APlankTappedIsTheLanguageOfTheNextPageAndOfTheNextRun) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets not generated";
  for (const std::string language : {"es", "fr", "de", "en"}) {
    std::filesystem::remove(documents.file("plixVars.json"));
    {
      RealBook b(FARM_ASSETS_DIR, language == "en" ? "de" : "en", documents.path());
      b.h.run("goto page_18");
      b.h.wait(5500);  // page_19 is preloaded in the language started in
      ASSERT_TRUE(b.h.engine->director.exists("page_19"));
      b.h.run("tap Language_" + language);
      b.h.wait(100);
      const json s = b.h.state();
      EXPECT_EQ(s["language"], language);
      EXPECT_EQ(s["scenes"], json({"page_18"})) << "every other page is built again in the language chosen";
      EXPECT_EQ(store(), R"([{"name":"language","value":")" + language + R"("}])");
      ASSERT_EQ(b.h.events("language").size(), 1u);
      EXPECT_EQ(b.h.events("language")[0]["language"], language);
      // The glow stands behind the plank chosen.
      const auto view = b.h.engine->director.viewOf("page_18");
      const auto glow = view->named("Language_chosen"), plank = view->named("Language_" + language);
      EXPECT_EQ(std::pair(glow->x, glow->y), std::pair(plank->x, plank->y));

      b.h.run("swipe left");
      b.h.wait(1500);
      ASSERT_EQ(b.h.state()["scene"], "page_19");
      EXPECT_EQ(shownFile(*b.h.engine->director.viewOf("page_19"), "images/p19_recorder_backgr.png"),
                ownFolder(language) + "images/p19_recorder_backgr.png");
      b.h.run("goto page_2");
      b.h.wait(4000);
      ASSERT_FALSE(b.h.state()["lyric"].empty());
      EXPECT_EQ(b.h.state()["lyric"][0]["text"], firstSungWord(language));
      b.h.run("key back up");
      EXPECT_EQ(b.h.state()["dialogs"][0]["title"], shell::wordsFor(language).exitTitle);
    }
    // The next run starts in it, whatever it is started in.
    RealBook again(FARM_ASSETS_DIR, "fr", documents.path());
    EXPECT_EQ(again.h.state()["language"], language);
    EXPECT_EQ(shownFile(*again.h.engine->director.viewOf("page_1"), "images/p1_tavoro.png"),
              ownFolder(language) + "images/p1_tavoro.png");
  }
}

TEST_F(LanguageChoice, AStoreWithoutAChoiceOfTheBooksLanguagesLeavesTheLanguageStartedIn) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets not generated";
  for (const char* stored : {R"({{}})", R"([{"name":"selected_genre","value":3}])", R"([{"name":"language","value":"pt"}])",
                             R"([{"name":"language","value":"ES"}])", R"([{"name":"language","value":7}])",
                             R"([{"name":"language","value":null}])", R"([{"name":"language"}])", "not a store"}) {
    std::filesystem::remove_all(documents.path());
    documents.write("plixVars.json", stored);
    RealBook b(FARM_ASSETS_DIR, "es", documents.path());
    EXPECT_EQ(b.h.state()["language"], "es") << stored;
    EXPECT_TRUE(b.h.events("language").empty()) << stored;
    EXPECT_EQ(store(), stored) << "the store is left as it was";
  }
}

}  // namespace
