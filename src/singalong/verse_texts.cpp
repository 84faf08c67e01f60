#include "singalong/verse_texts.h"

#include <initializer_list>

namespace book {

namespace {

// Each base verse: the title line (5 words), the line that names the animal (10), two lines of
// the animal's call (8 and 10), the title line again (6). Every text ends with a space.
constexpr std::string_view kTitle = "Sing along, Farm Chorus, sing! ";
constexpr std::string_view kTitleEnd = "Sing along, Farm Chorus, sing! Hooray! ";
constexpr std::string_view kRefrain = "Hallelujah! ";

struct AnimalLines {
  std::string_view names, call1, call2;
};
constexpr AnimalLines kCowLines = {"Look! Here is the cow, she eats the green grass, ",
                                   "and the cow says moo, moo, moo, moo, ",
                                   "big moo, small moo, moo, moo, a moo for you! "};
constexpr AnimalLines kHorseLines = {"Look! Here is the horse, he trots around all day, ",
                                     "and the horse says neigh, neigh, neigh, neigh, ",
                                     "big neigh, small neigh, neigh, neigh, a neigh for you! "};
constexpr AnimalLines kPigLines = {"Look! Here is the pig, she rolls in the mud, ",
                                   "and the pig says oink, oink, oink, oink, ",
                                   "big oink, small oink, oink, oink, an oink for you! "};

std::string join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}
std::string baseVerse(const AnimalLines& l) {
  return join({kTitle, l.names, l.call1, l.call2, kTitleEnd});
}
// The fourth line becomes the single refrain word.
std::string gospelVerse(const AnimalLines& l) {
  return join({kTitle, l.names, l.call1, kRefrain, kTitleEnd});
}

// One hip hop pass: the first entry is set by each table, then these 38.
std::vector<int> hipHopPass(int first) {
  return {first, 360, 700, 180, 550, 750, 3400, 500, 300, 400, 500, 500, 350, 200,
          700,   3300, 380, 480, 380, 600, 300, 450, 450, 800, 350, 350, 280, 280,
          250,   450, 350, 350, 350, 500, 360, 1100, 220, 500, 900};
}
std::vector<int> twoHipHopPasses(int first) {
  std::vector<int> d = hipHopPass(first);
  const std::vector<int> second = hipHopPass(4000);
  d.insert(d.end(), second.begin(), second.end());
  return d;
}

// Built on first use, so that no other static initialiser can see an empty text.
struct Catalogue {
  const std::string kCow = baseVerse(kCowLines);
  const std::string kHorse = baseVerse(kHorseLines);
  const std::string kPig = baseVerse(kPigLines);
  const std::string kGospelCow = gospelVerse(kCowLines);
  const std::string kGospelHorse = gospelVerse(kHorseLines);
  const std::string kGospelPig = gospelVerse(kPigLines);
  const std::string kHipHopCow = kCow + kCow;

  const std::vector<int> kD1 = {500, 360, 700, 100, 350, 690, 2600, 500, 250, 350, 200, 400, 280,
                                150, 600, 2380, 200, 400, 300, 300, 300, 450, 450, 800, 300, 300,
                                250, 250, 250, 300, 300, 300, 300, 500, 360, 700, 100, 350, 700};
  const std::vector<int> kD2 = {500, 360, 700, 100, 350, 750, 2600, 500, 250, 350, 200, 400, 280,
                                150, 700, 2490, 200, 400, 300, 300, 300, 450, 450, 800, 300, 300,
                                250, 250, 250, 300, 300, 300, 300, 500, 360, 700, 100, 350, 700};
  const std::vector<int> kD3 = {1200, 360, 700, 100, 350, 700, 2200, 400, 200, 250, 170, 300, 280,
                                150, 700, 2000, 200, 300, 200, 200, 200, 350, 350, 500, 250, 250,
                                250, 250, 250, 250, 250, 250, 250, 500, 360, 700, 100, 350, 700};
  const std::vector<int> kD4 = {1200, 360, 600, 100, 280, 700, 2090, 400, 200, 250, 170, 300, 250,
                                130, 700, 2000, 200, 300, 200, 200, 200, 350, 350, 500, 250, 250,
                                250, 250, 250, 250, 250, 250, 250, 500, 360, 600, 100, 280, 700};
  const std::vector<int> kD5 = {1200, 360, 700, 100, 350, 650, 2090, 400, 200, 250, 170, 300, 250,
                                130, 700, 1860, 200, 300, 200, 200, 200, 350, 350, 500, 250, 250,
                                250, 250, 250, 250, 250, 250, 250, 500, 360, 700, 100, 350, 700};
  const std::vector<int> kD6 = {2700, 360, 1000, 200, 550, 900, 2600, 500, 250, 350, 200, 400, 280,
                                150, 700, 2700, 200, 400, 300, 500, 300, 450, 450, 800, 300, 300,
                                250, 250, 250, 350, 350, 350, 350, 500, 360, 1000, 200, 550, 700};
  const std::vector<int> kD7 = {19900, 500, 2400, 100, 350, 900, 4500, 500, 250, 350, 800, 500,
                                480, 450, 2300, 3490, 200, 400, 400, 1300, 300, 450, 450, 2000,
                                4300, 700, 1400, 100, 350, 700};
  const std::vector<int> kD8 = {19900, 500, 1700, 100, 350, 1900, 4500, 500, 250, 350, 800, 500,
                                480, 450, 2300, 3490, 200, 400, 400, 1300, 300, 450, 450, 2000,
                                4300, 700, 1400, 100, 350, 700};

  const std::vector<int> kD9 = twoHipHopPasses(28200);
  const std::vector<int> kD10 = twoHipHopPasses(7800);
};

const Catalogue& catalogue() {
  static const Catalogue c;
  return c;
}

}  // namespace

std::string_view genreFolder(Genre g) {
  switch (g) {
    case Genre::Standard: return "traditional";
    case Genre::Rock: return "rock";
    case Genre::RhythmAndBlues: return "rb";
    case Genre::Gospel: return "gospel";
    case Genre::HipHop: return "hiphop";
  }
  return "";
}

const std::vector<VerseRecording>& verseRecordings() {
  using G = Genre;
  using A = Animal;
  const Catalogue& c = catalogue();
  static const std::vector<VerseRecording> all = {
      {2, "traditional/traditional_cow_verse.mp3", G::Standard, A::Cow, "cow", c.kCow, "D1", c.kD1},
      {3, "traditional/traditional_horse_verse.mp3", G::Standard, A::Horse, "horse", c.kHorse, "D2", c.kD2},
      {4, "traditional/traditional_pig_verse.mp3", G::Standard, A::Pig, "pig", c.kPig, "D2", c.kD2},
      {7, "rock/rock_cow.mp3", G::Rock, A::Cow, "cow", c.kCow, "D3", c.kD3},
      {8, "rock/rock_horse.mp3", G::Rock, A::Horse, "horse", c.kHorse, "D4", c.kD4},
      {9, "rock/rock_pig.mp3", G::Rock, A::Pig, "pig", c.kPig, "D5", c.kD5},
      {11, "rb/rb_cow.mp3", G::RhythmAndBlues, A::Cow, "cow", c.kCow, "D6", c.kD6},
      {12, "rb/rb_horse.mp3", G::RhythmAndBlues, A::Horse, "horse", c.kHorse, "D6", c.kD6},
      {13, "rb/rb_pig.mp3", G::RhythmAndBlues, A::Pig, "pig", c.kPig, "D6", c.kD6},
      {15, "gospel/gospel_cow.mp3", G::Gospel, A::Cow, "gospel cow", c.kGospelCow, "D7", c.kD7},
      {16, "gospel/gospel_duck.mp3", G::Gospel, A::Horse, "gospel horse", c.kGospelHorse, "D8", c.kD8},
      {17, "gospel/gospel_pig.mp3", G::Gospel, A::Pig, "gospel pig", c.kGospelPig, "D8", c.kD8},
      {21, "hiphop/hiphop_cow.mp3", G::HipHop, A::Cow, "hip hop cow", c.kHipHopCow, "D9", c.kD9},
      {22, "hiphop/hiphop_horse.mp3", G::HipHop, A::Horse, "horse", c.kHorse, "D10", c.kD10},
      {23, "hiphop/hiphop_pig.mp3", G::HipHop, A::Pig, "pig", c.kPig, "D10", c.kD10},
  };
  return all;
}

const VerseRecording* verseForPage(int page) {
  for (const auto& v : verseRecordings())
    if (v.page == page) return &v;
  return nullptr;
}

const VerseRecording* verseForAudio(std::string_view audio) {
  for (const auto& v : verseRecordings())
    if (v.audio == audio) return &v;
  return nullptr;
}

std::vector<std::string> splitWords(std::string_view text, char separator) {
  std::vector<std::string> words;
  std::size_t start = 0;
  if (!text.empty() && text.front() == separator) start = 1;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace book
