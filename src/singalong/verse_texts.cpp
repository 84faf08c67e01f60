#include "singalong/verse_texts.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace singalong {

namespace {

// Adds nothing between the parts, so each must end in a space: without it "sing!" and "Look!"
// would fuse into one word, and each later word would take the delay of the one before it.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}
// Each base verse: the title line (5 words), the line that names the animal (10), two lines of
// the animal's call (8 and 10), the title line again with a cheer (6).
std::string baseVerse(const SongLyrics& song, const AnimalLines& l) {
  return join({song.title, l.names, l.call1, l.call2, song.titleEnd});
}
// The fourth line becomes the single refrain word.
std::string gospelVerse(const SongLyrics& song, const AnimalLines& l) {
  // Comes to 30 words instead of 39, since one word stands where the ten-word fourth line was.
  return join({song.title, l.names, l.call1, song.refrain, song.titleEnd});
}
// One hip hop pass: the first entry is set by each table, then these 38.
std::vector<int> hipHopPass(int first) {
  return {first, 360, 700, 180, 550, 750, 3400, 500, 300, 400, 500, 500, 350, 200,
          700,   3300, 380, 480, 380, 600, 300, 450, 450, 800, 350, 350, 280, 280,
          250,   450, 350, 350, 350, 500, 360, 1100, 220, 500, 900};
}
// Gives 78 delays, 39 for each pass; the second pass begins 4000 ms after the last word of the
// first.
std::vector<int> twoHipHopPasses(int first) {
  std::vector<int> d = hipHopPass(first);
  const std::vector<int> second = hipHopPass(4000);
  d.insert(d.end(), second.begin(), second.end());
  return d;
}

// A delay table (ms) and its name in the data ("D1" .. "D10").
struct DelayTable {
  std::string_view name;
  std::vector<int> delays;
};

// The delay tables, shared by every language, named for the verses that sing to them.
struct Tables {
  const DelayTable standardCow{"D1",
      {500, 360, 700, 100, 350, 690, 2600, 500, 250, 350, 200, 400, 280, 150, 600, 2380,
       200, 400, 300, 300, 300, 450, 450, 800, 300, 300, 250, 250, 250, 300, 300, 300, 300,
       500, 360, 700, 100, 350, 700}};
  const DelayTable standardHorseAndPig{"D2",
      {500, 360, 700, 100, 350, 750, 2600, 500, 250, 350, 200, 400, 280, 150, 700, 2490,
       200, 400, 300, 300, 300, 450, 450, 800, 300, 300, 250, 250, 250, 300, 300, 300, 300,
       500, 360, 700, 100, 350, 700}};
  const DelayTable rockCow{"D3",
      {1200, 360, 700, 100, 350, 700, 2200, 400, 200, 250, 170, 300, 280, 150, 700, 2000,
       200, 300, 200, 200, 200, 350, 350, 500, 250, 250, 250, 250, 250, 250, 250, 250, 250,
       500, 360, 700, 100, 350, 700}};
  const DelayTable rockHorse{"D4",
      {1200, 360, 600, 100, 280, 700, 2090, 400, 200, 250, 170, 300, 250, 130, 700, 2000,
       200, 300, 200, 200, 200, 350, 350, 500, 250, 250, 250, 250, 250, 250, 250, 250, 250,
       500, 360, 600, 100, 280, 700}};
  const DelayTable rockPig{"D5",
      {1200, 360, 700, 100, 350, 650, 2090, 400, 200, 250, 170, 300, 250, 130, 700, 1860,
       200, 300, 200, 200, 200, 350, 350, 500, 250, 250, 250, 250, 250, 250, 250, 250, 250,
       500, 360, 700, 100, 350, 700}};
  const DelayTable rhythmAndBlues{"D6",
      {2700, 360, 1000, 200, 550, 900, 2600, 500, 250, 350, 200, 400, 280, 150, 700, 2700,
       200, 400, 300, 500, 300, 450, 450, 800, 300, 300, 250, 250, 250, 350, 350, 350, 350,
       500, 360, 1000, 200, 550, 700}};
  const DelayTable gospelCow{"D7",
      {19900, 500, 2400, 100, 350, 900, 4500, 500, 250, 350, 800, 500, 480, 450, 2300,
       3490, 200, 400, 400, 1300, 300, 450, 450, 2000, 4300, 700, 1400, 100, 350, 700}};
  const DelayTable gospelHorseAndPig{"D8",
      {19900, 500, 1700, 100, 350, 1900, 4500, 500, 250, 350, 800, 500, 480, 450, 2300,
       3490, 200, 400, 400, 1300, 300, 450, 450, 2000, 4300, 700, 1400, 100, 350, 700}};
  const DelayTable hipHopCow{"D9", twoHipHopPasses(28200)};
  const DelayTable hipHopHorseAndPig{"D10", twoHipHopPasses(7800)};
};

// One language's seven texts and its fifteen verses; made once and never moved, since the
// verses refer to the texts.
struct LanguageVerses {
  LanguageVerses(const SongLyrics& song, const Tables& t);
  const std::string kCow, kHorse, kPig, kGospelCow, kGospelHorse, kGospelPig, kHipHopCow;
  const std::vector<VerseRecording> verses;

 private:
  std::vector<VerseRecording> pages(std::string_view language, const Tables& t) const;
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// Members are initialised in the order of their declaration, not of this list: the texts must stay
// declared before `verses`, whose entries bind to them, and kCow before kHipHopCow, which is made
// from it.
LanguageVerses::LanguageVerses(const SongLyrics& song, const Tables& c)
    : kCow(baseVerse(song, song.cow)),
      kHorse(baseVerse(song, song.horse)),
      kPig(baseVerse(song, song.pig)),
      kGospelCow(gospelVerse(song, song.cow)),
      kGospelHorse(gospelVerse(song, song.horse)),
      kGospelPig(gospelVerse(song, song.pig)),
      kHipHopCow(kCow + kCow),
      verses(pages(song.language, c)) {}

// A verse page's recording, words and table; its genre and animal are the plan's.
VerseRecording sung(int page, std::string_view audio, std::string_view textName, const std::string& text,
                    const DelayTable& table, std::string_view language) {
  const plan::PlannedPage* p = plan::chainPage(page);
  if (!p || p->kind != plan::PageKind::Verse) throw std::logic_error("page " + std::to_string(page) + " is no verse page");
  return {page, audio, *p->genre, *p->animal, textName, text, table.name, table.delays, language};
}

std::vector<VerseRecording> LanguageVerses::pages(std::string_view l, const Tables& c) const {
  return {
      sung(2, "traditional/traditional_cow_verse.mp3", "cow", kCow, c.standardCow, l),
      sung(3, "traditional/traditional_horse_verse.mp3", "horse", kHorse, c.standardHorseAndPig, l),
      sung(4, "traditional/traditional_pig_verse.mp3", "pig", kPig, c.standardHorseAndPig, l),
      sung(7, "rock/rock_cow.mp3", "cow", kCow, c.rockCow, l),
      sung(8, "rock/rock_horse.mp3", "horse", kHorse, c.rockHorse, l),
      sung(9, "rock/rock_pig.mp3", "pig", kPig, c.rockPig, l),
      sung(11, "rb/rb_cow.mp3", "cow", kCow, c.rhythmAndBlues, l),
      sung(12, "rb/rb_horse.mp3", "horse", kHorse, c.rhythmAndBlues, l),
      sung(13, "rb/rb_pig.mp3", "pig", kPig, c.rhythmAndBlues, l),
      sung(15, "gospel/gospel_cow.mp3", "gospel cow", kGospelCow, c.gospelCow, l),
      sung(16, "gospel/gospel_duck.mp3", "gospel horse", kGospelHorse, c.gospelHorseAndPig, l),
      sung(17, "gospel/gospel_pig.mp3", "gospel pig", kGospelPig, c.gospelHorseAndPig, l),
      sung(21, "hiphop/hiphop_cow.mp3", "hip hop cow", kHipHopCow, c.hipHopCow, l),
      sung(22, "hiphop/hiphop_horse.mp3", "horse", kHorse, c.hipHopHorseAndPig, l),
      sung(23, "hiphop/hiphop_pig.mp3", "pig", kPig, c.hipHopHorseAndPig, l),
  };
}

// Built on first use, so that no other static initialiser can see an empty text.
const std::vector<std::unique_ptr<LanguageVerses>>& allVerses() {
  // Each LanguageVerses has its own heap block, so growing the vector moves pointers and leaves
  // the texts that the verses refer to in place. The order of `songLyrics()` carries over.
  static const auto all = [] {
    std::vector<std::unique_ptr<LanguageVerses>> v;
    for (const SongLyrics* song : songLyrics()) v.push_back(std::make_unique<LanguageVerses>(*song, tables()));
    return v;
  }();
  return all;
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

const SongLyrics& englishLyrics() {
  static constexpr SongLyrics lyrics{
      .language = "en",
      .voice = "en",
      .title = "Sing along, Farm Chorus, sing! ",
      .titleEnd = "Sing along, Farm Chorus, sing! Hooray! ",
      .refrain = "Hallelujah! ",
      .cow = {"Look! Here is the cow, she eats the green grass, ",
              "and the cow says moo, moo, moo, moo, ",
              "big moo, small moo, moo, moo, a moo for you! "},
      .horse = {"Look! Here is the horse, he trots around all day, ",
                "and the horse says neigh, neigh, neigh, neigh, ",
                "big neigh, small neigh, neigh, neigh, a neigh for you! "},
      .pig = {"Look! Here is the pig, she rolls in the mud, ",
              "and the pig says oink, oink, oink, oink, ",
              "big oink, small oink, oink, oink, an oink for you! "},
      .horseCall = "neigh",
  };
  return lyrics;
}

const std::vector<const SongLyrics*>& songLyrics() {
  static const std::vector<const SongLyrics*> all = {&englishLyrics(), &spanishLyrics(), &frenchLyrics(),
                                  &germanLyrics()};
  return all;
}

const SongLyrics& lyricsFor(std::string_view language) {
  for (const SongLyrics* song : songLyrics())
    if (song->language == language) return *song;
  return englishLyrics();
}

const std::vector<VerseRecording>& verseRecordings() { return allVerses().front()->verses; }

const std::vector<VerseRecording>& verseRecordings(std::string_view language) {
  // The first verse can speak for its whole set, since all rows of a set carry the same language.
  for (const auto& l : allVerses())
    if (l->verses.front().language == language) return l->verses;
  return verseRecordings();
}

const VerseRecording* verseForPage(int page, std::string_view language) {
  for (const auto& v : verseRecordings(language))
    if (v.page == page) return &v;
  return nullptr;
}
// Searching the English set is enough to find page and table, as the paths are the same in each
// language; the text that comes with the result is English.
const VerseRecording* verseForAudio(std::string_view audio) {
  for (const auto& v : verseRecordings())
    if (v.audio == audio) return &v;
  return nullptr;
}

std::string bandAudio(const VerseRecording& v) {
  const std::string folder(genreFolder(v.genre));
  const char* animal = v.animal == Animal::Cow ? "cow" : v.animal == Animal::Horse ? "horse" : "pig";
  return folder + "/" + folder + "_" + animal + "_band.mp3";
}

// "a b " gives "a" and "b": after "b" the start stands at the end of the text and the loop stops.
// Just one leading separator is skipped, so a second one gives an empty word.
std::vector<std::string> splitWords(std::string_view text, char separator) {
  std::vector<std::string> words;
  std::size_t start = 0;
  if (!text.empty() && text.front() == separator) start = 1;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    // The last word may have no separator after it; without this, `end + 1` would wrap from npos
    // to 0 and the loop would begin again.
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace singalong
