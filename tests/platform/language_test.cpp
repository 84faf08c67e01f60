// The book's language: from the locale, with English as the fallback, and the asset lookup that
// reads the language's own folder first.
#include "platform/system/assets.h"
#include "platform/system/files.h"
#include "platform/system/language.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The language part ends at an underscore, hyphen, dot or at sign, and its case does not matter:
// "FR-fr" gives "fr". It must match as a whole, so "esp" and "e" are not Spanish, and whatever has
// no match gives "en", as "pt_BR" does.
TEST(Language, TheLocalesLanguagePartPicksTheBooksLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"es_ES.UTF-8", "es"}, {"fr_CA", "fr"},  {"de_AT@euro", "de"}, {"de", "de"},   {"en_GB.UTF-8", "en"},
      {"es-419", "es"},      {"FR-fr", "fr"},  {"C", "en"},          {"POSIX", "en"}, {"C.UTF-8", "en"},
      {"", "en"},            {"pt_BR", "en"},  {"esp", "en"},        {"e", "en"},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(plat::languageOfLocale(locale), language) << locale;
}

TEST(Language, LcAllOverridesLcMessagesOverridesLang) {
  // Stands in for the process environment, so the machine's own settings cannot change the result.
  // A name missing from the map gives null, as an unset variable would.
  auto locale = [](std::map<std::string, const char*> env) {
    return plat::messagesLocale([&](const char* name) { return env.count(name) ? env[name] : nullptr; });
  };
  EXPECT_EQ(locale({{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}), "de_DE");
  // A variable that is set but empty counts as unset, so the search goes on to the next one.
  EXPECT_EQ(locale({{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}), "fr_FR");
  EXPECT_EQ(locale({{"LANG", "es_ES.UTF-8"}}), "es_ES.UTF-8");
  // With nothing set the locale is the empty string, which the cases above turn into "en".
  EXPECT_EQ(locale({}), "");
}

TEST(Language, TheLanguagesOwnFileComesBeforeTheSharedOne) {
  testsupport::ScratchDir dir;
  dir.write("images/sign.png");
  dir.write("images/sky.png");
  dir.write("es/images/sign.png");
  // The sharper copy exists only in the shared folder, so the dense screen below must choose
  // between a plain Spanish picture and a sharper shared one.
  dir.write("images/sign@2.png");
  plat::Assets spanish(dir.path(), "es");
  EXPECT_EQ(spanish.file("images/sign.png"), dir.file("es/images/sign.png"));
  EXPECT_EQ(spanish.file("images/sky.png"), dir.file("images/sky.png"));
  EXPECT_EQ(spanish.file("images/none.png"), "");
  // On a dense screen the language's words win over the shared picture's sharper copy.
  spanish.configure("iPad", 768, 1024);
  // Stops here if the screen does not count as dense, since the picture checks below would then
  // prove nothing about the sharper copies.
  ASSERT_TRUE(spanish.useHiRes());
  EXPECT_EQ(spanish.image("images/sign.png"), dir.file("es/images/sign.png"));
  EXPECT_EQ(spanish.image("images/sky.png"), dir.file("images/sky.png"));
  plat::Assets english(dir.path(), "en");
  english.configure("iPad", 768, 1024);
  EXPECT_EQ(english.image("images/sign.png"), dir.file("images/sign@2.png"));
  // Only image() picks the "@2" copy; file() returns the name it was asked for, even on a dense
  // screen.
  EXPECT_EQ(english.file("images/sign.png"), dir.file("images/sign.png"));
}

TEST(Language, ALanguageWithoutItsFolderIsLoggedAndReadsTheEnglishFiles) {
  testsupport::ScratchDir dir;
  dir.write("images/sign.png");
  std::vector<std::string> logs;
  // The sink goes in before the Assets are built, because the missing folder is reported as they
  // are constructed. It is put back before the first ASSERT, which may leave the test early while
  // the sink still refers to the local logs.
  const auto old = plat::setLogSink([&](std::string_view line) { logs.emplace_back(line); });
  plat::Assets german(dir.path(), "de");
  plat::Assets english(dir.path(), "en");
  plat::setLogSink(old);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "assets: no folder de/ for the book's language; its pictures and verses are the English ones");
  EXPECT_EQ(german.file("images/sign.png"), dir.file("images/sign.png"));
}

// A verse of the book's Spanish edition, damaged as a download or a disk may leave it: the shared
// verse plays in its place, with one line naming the copy; a whole copy is its own.
TEST(Language, ADamagedVerseOfTheLanguageGivesWayToTheSharedOne) {
  const std::string verse = "audio/gospel/gospel_cow.mp3";
  const auto real = plat::readFile(std::string(FARM_ASSETS_DIR) + "/es/" + verse);
  // Checked before the pointer is used below; the size also leaves at least 1000 bytes in the cut
  // to a tenth.
  ASSERT_TRUE(real && real->size() > 10000) << "needs the generated book";
  const std::string noise(real->size(), '\x55');
  struct Case {
    const char* name;
    std::string content;
    bool own;
  };
  // Both cuts keep the front of the file, so its first bytes still look right. The noise has the
  // right length but none of the content.
  const Case cases[] = {
      {"whole", *real, true},
      {"cut to a tenth", real->substr(0, real->size() / 10), false},
      {"cut to four fifths", real->substr(0, real->size() * 4 / 5), false},
      {"empty", "", false},
      {"noise", noise, false},
  };
  for (const auto& c : cases) {
    testsupport::ScratchDir dir;
    dir.write(verse, *real);
    dir.write("es/" + verse, c.content);
    std::vector<std::string> logs;
    const auto old = plat::setLogSink([&](std::string_view line) { logs.emplace_back(line); });
    plat::Assets spanish(dir.path(), "es");
    // Asked twice on the same Assets: the second answer must be the same, and the log count below
    // shows that it adds no second line.
    const std::string first = spanish.sound(verse), again = spanish.sound(verse);
    plat::setLogSink(old);
    EXPECT_EQ(first, dir.file((c.own ? "es/" : "") + verse)) << c.name;
    EXPECT_EQ(again, first) << c.name;
    ASSERT_EQ(logs.size(), c.own ? 0u : 1u) << c.name;
    if (!c.own) {
      // rfind with position 0 tests for a prefix, so the path is fixed while the wording after it
      // stays free.
      EXPECT_EQ(logs[0].rfind("assets: " + dir.file("es/" + verse) + " ", 0), 0u) << logs[0];
    }
  }
}

TEST(Language, TheSharedCopyOfALanguagesFileIsFoundByItsPath) {
  testsupport::ScratchDir dir;
  for (const char* f : {"images/a.png", "half/images/a.png", "es/images/a.png", "es/half/images/a.png", "es/images/b.png"})
    dir.write(f);
  // Only the language folder is dropped from the path; a "half" folder below it stays, as the next
  // check shows.
  EXPECT_EQ(plat::sharedCopyOf(dir.file("es/images/a.png")), dir.file("images/a.png"));
  EXPECT_EQ(plat::sharedCopyOf(dir.file("es/half/images/a.png")), dir.file("half/images/a.png"));
  EXPECT_EQ(plat::sharedCopyOf(dir.file("es/images/b.png")), "") << "no shared one";
  EXPECT_EQ(plat::sharedCopyOf(dir.file("images/a.png")), "") << "already the shared one";
}

}  // namespace
