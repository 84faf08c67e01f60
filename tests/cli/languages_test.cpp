// The book in each language, as a reader's system or an automation script picks it: the language
// in the state, the Spanish words of page_2 and page_21 at their table times, and the French
// chooser and help, each compared with the English book screenshot by screenshot.
#include "cli/program_run.h"
#include "singalong/verse_texts.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

using testsupport::kNoLocale;
using testsupport::run;
using testsupport::ScratchDir;

namespace {

TEST(Languages, TheSystemLocaleChoosesAndTheOptionOverrides) {
  struct Case {
    const char* environment;
    const char* option;
    const char* language;
  } cases[] = {
      {"LANG=es_ES.UTF-8", "", "es"},
      {"LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8", "", "fr"},
      {"LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8 LC_ALL=es_MX.UTF-8", "", "es"},
      {"LANG=de_AT", "", "de"},
      {"LANG=pt_BR.UTF-8", "", "en"},
      {"LANG=C", "", "en"},
      {"", "", "en"},
      {"LANG=de_DE.UTF-8", "--language fr", "fr"},
      {"LANG=es_ES.UTF-8", "--language en", "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " " + c.option);
    ScratchDir dir;
    const auto r = run(dir, "wait 100\nstate\n", c.option, RLIM_INFINITY, kNoLocale + " " + c.environment);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["language"], c.language);
  }
  ScratchDir dir;
  const auto bad = run(dir, "state\n", "--language pt");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--language needs en, es, fr or de"), std::string::npos) << bad.err;
}

TEST(Languages, TheDialogsSpeakTheBooksLanguage) {
  ScratchDir dir;
  const auto r = run(dir, "wait 100\nkey back up\nstate\nanswer NO\nstate\n", "--language es");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u);
  const auto& dialog = r.states[0]["dialogs"][0];
  EXPECT_EQ(dialog["title"], "SALIR");
  EXPECT_EQ(dialog["message"], "¿ESTÁS SEGURO?");
  EXPECT_EQ(dialog["buttons"][0]["label"], "NO");
  EXPECT_EQ(dialog["buttons"][1]["label"], "SÍ");
  EXPECT_TRUE(r.states[1]["dialogs"].empty());

  // The photo alert of the colouring page, in German.
  ScratchDir photo;
  const auto p = run(photo, "goto more_apps\nwait 1000\ntap butCamera\nwait 100\nstate\n",
                     "--language de --photos " + photo.file("photos"));
  ASSERT_EQ(p.code, 0) << p.err;
  const auto& alert = p.states[0]["dialogs"][0];
  EXPECT_EQ(alert["title"], "Super!");
  EXPECT_EQ(alert["message"], "Das Foto ist in deiner Galerie!");
  EXPECT_EQ(alert["buttons"][0]["label"], "OK");
}

std::vector<nlohmann::json> traceOf(const ScratchDir& dir) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(plat::readFile(dir.file("trace.jsonl")).value_or(""));
  for (std::string l; std::getline(lines, l);) out.push_back(nlohmann::json::parse(l));
  return out;
}

// A screenshot's pixels, RGBA.
struct Pixels {
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgba;
  std::uint32_t at(int x, int y) const { return rgba[static_cast<std::size_t>(y) * w + x]; }
};
Pixels pixelsOf(const std::string& png) {
  Pixels p;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    p.rgba.insert(p.rgba.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

// A box in screenshot pixels: canvas units at half size (1024 x 768 shows the 2048 x 1536 canvas).
struct Box {
  double left, top, right, bottom;
  bool holds(int x, int y) const { return x >= left - 2 && x <= right + 2 && y >= top - 2 && y <= bottom + 2; }
};
Box canvasBox(double cx, double cy, double w, double h) {
  return {(cx - w / 2) / 2, (cy - h / 2) / 2, (cx + w / 2) / 2, (cy + h / 2) / 2};
}

// The same script in a language and in English; the pixels where the two screenshots differ.
struct Compared {
  testsupport::Run own, english;
  std::vector<std::pair<int, int>> differing;
  std::vector<nlohmann::json> trace;
};
Compared compare(const std::string& language, const std::string& script) {
  ScratchDir a, b;
  Compared c;
  c.own = run(a, script + "state\nscreenshot " + a.file("shot.png") + "\n", "--language " + language);
  c.trace = traceOf(a);
  c.english = run(b, script + "state\nscreenshot " + b.file("shot.png") + "\n", "--language en");
  const Pixels one = pixelsOf(a.file("shot.png")), two = pixelsOf(b.file("shot.png"));
  EXPECT_EQ(one.w, 1024);
  EXPECT_EQ(two.w, 1024);
  if (one.w != two.w || one.h != two.h) return c;
  for (int y = 0; y < one.h; ++y)
    for (int x = 0; x < one.w; ++x)
      if (one.at(x, y) != two.at(x, y)) c.differing.push_back({x, y});
  return c;
}

// A verse page in Spanish: every word of the verse's table at its running sum after the verse
// starts, in Spanish, and the screenshot differs from the English one only in the lyric panel.
void expectSpanishVerse(int page, double waitMs) {
  SCOPED_TRACE("page_" + std::to_string(page));
  const singalong::VerseRecording& spanish = *singalong::verseForPage(page, "es");
  const Compared c = compare("es", "goto page_" + std::to_string(page) + "\nwait " + std::to_string(waitMs) + "\n");
  ASSERT_EQ(c.own.code, 0) << c.own.err;
  const auto& state = c.own.states.back();
  EXPECT_EQ(state["language"], "es");
  EXPECT_EQ(state["scene"], "page_" + std::to_string(page));
  EXPECT_EQ(state["channels"]["3"]["sound"], "audio/" + std::string(spanish.audio));

  double start = -1;
  std::vector<nlohmann::json> words;
  for (const auto& e : c.trace) {
    if (e["ev"] == "audio" && e.value("op", "") == "play" && e.value("ch", 0) == 3 && start < 0) start = e["t"];
    if (e["ev"] == "word") words.push_back(e);
  }
  ASSERT_GE(start, 0);
  const auto text = singalong::splitWords(spanish.text);
  const std::size_t due = std::min(words.size(), spanish.delays.size());
  ASSERT_GE(due, text.size());
  int sum = 0;
  for (std::size_t k = 0; k < due; ++k) {
    sum += spanish.delays[k];
    EXPECT_EQ(words[k]["n"], k + 1);
    EXPECT_EQ(words[k]["text"], text[k % text.size()]);
    EXPECT_NEAR(words[k]["t"].get<double>() - start, sum, 1000.0 / 60) << words[k]["text"];
  }
  // The words in the state are Spanish too.
  ASSERT_FALSE(state["lyric"].empty());
  EXPECT_EQ(state["lyric"].back()["text"], text[(due - 1) % text.size()]);

  // Only the speech panel shows other pixels: the words.
  ASSERT_FALSE(c.differing.empty());
  const Box panel = canvasBox(0.23 * 2048 + 0.3 * 2048, 0.07 * 1536 + 100, 0.6 * 2048, 200);
  for (const auto& [x, y] : c.differing) ASSERT_TRUE(panel.holds(x, y)) << x << "," << y;
}

TEST(Languages, SpanishPage2SingsItsWordsAtTheirTableTimes) {
  const auto& d = singalong::verseForPage(2, "es")->delays;
  expectSpanishVerse(2, std::accumulate(d.begin(), d.end(), 0) + 500.0);
}

TEST(Languages, SpanishPage21SingsBothPassesAtTheirTableTimes) {
  const auto& d = singalong::verseForPage(21, "es")->delays;
  expectSpanishVerse(21, std::accumulate(d.begin(), d.end(), 0) + 500.0);
}

// The boxes of the view's pictures that the language has its own copy of.
std::vector<Box> ownPictures(const nlohmann::json& objects, const std::string& language) {
  std::vector<Box> out;
  for (const auto& o : objects) {
    if (o.contains("children")) {
      const auto inner = ownPictures(o["children"], language);
      out.insert(out.end(), inner.begin(), inner.end());
    }
    if (!o.contains("image")) continue;
    const std::string image = o["image"];
    if (std::filesystem::exists(std::string(FARM_ASSETS_DIR) + "/" + language + "/" + image))
      out.push_back(canvasBox(o["x"], o["y"], o["w"].get<double>() * o["xScale"].get<double>(),
                              o["h"].get<double>() * o["yScale"].get<double>()));
  }
  return out;
}

// A page in French: the screenshot differs from the English one only inside the pictures French
// has its own copy of, and there it does.
void expectFrenchWordsOnly(const std::string& scene, std::size_t atLeast) {
  SCOPED_TRACE(scene);
  const Compared c = compare("fr", "goto " + scene + "\nwait 3000\n");
  ASSERT_EQ(c.own.code, 0) << c.own.err;
  const auto& state = c.own.states.back();
  EXPECT_EQ(state["language"], "fr");
  EXPECT_EQ(state["scene"], scene);
  // The pages name the same files in every language.
  EXPECT_EQ(state["view"], c.english.states.back()["view"]);
  const std::vector<Box> own = ownPictures(state["view"], "fr");
  EXPECT_GE(own.size(), atLeast);
  ASSERT_FALSE(c.differing.empty());
  for (const auto& [x, y] : c.differing) {
    const bool inside = std::any_of(own.begin(), own.end(), [&](const Box& b) { return b.holds(x, y); });
    ASSERT_TRUE(inside) << x << "," << y;
  }
}

TEST(Languages, TheFrenchChooserShowsFrenchWordsAndNothingElseChanges) {
  // The navigation labels, the title strip and the standard genre's name.
  expectFrenchWordsOnly("select", 7);
}

TEST(Languages, TheFrenchHelpShowsFrenchWordsAndNothingElseChanges) {
  // The help board's text and the navigation labels.
  expectFrenchWordsOnly("help", 6);
}

}  // namespace
