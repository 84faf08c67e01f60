#pragma once
// The song's words and timings: the one source that the pages and the asset generator both read.
// A verse recording and its delay table belong together; the generator sings each word at the
// sum of the delays up to it, and the lyric display shows it at that same moment. Each language
// sings the same verses to the same tables, with its own words (song_lyrics.h).
#include "plan/book_plan.h"
#include "singalong/song_lyrics.h"

#include <string>
#include <string_view>
#include <vector>

namespace singalong {

using plan::Animal;
using plan::Genre;

// Audio folder of a genre: "traditional", "rock", "rb", "gospel", "hiphop".
std::string_view genreFolder(Genre g);

// One sung verse: its recording, what the page shows with it, its text and its word delays (ms).
// Entry 1 of `delays` is the wait from the start of the verse to word 1, entry k + 1 the wait from
// word k to word k + 1. A table may be longer than its text; extra entries are never reached.
// The page, genre and animal are the book plan's.
struct VerseRecording {
  int page;                 // the verse page that plays it (2, 3, 4, 7, ... 23)
  std::string_view audio;   // path under the audio folder, e.g. "rock/rock_cow.mp3"
  Genre genre;
  Animal animal;            // the animal shown ("page_16" shows the horse over the duck recording)
  std::string_view textName;  // "cow", "gospel cow", "hip hop cow", ...
  const std::string& text;
  std::string_view tableName;  // "D1" .. "D10"
  const std::vector<int>& delays;
  std::string_view language;   // of the text: "en", "es", ...
};

// The fifteen verses in page order, in English.
const std::vector<VerseRecording>& verseRecordings();
// The same in a language of the book; English for one it has no lyrics in.
const std::vector<VerseRecording>& verseRecordings(std::string_view language);
const VerseRecording* verseForPage(int page, std::string_view language = "en");
const VerseRecording* verseForAudio(std::string_view audio);
// The verse's band without the voice, the same for every language:
// "rock/rock_cow_band.mp3", "gospel/gospel_horse_band.mp3".
std::string bandAudio(const VerseRecording& v);

// Every language's lyrics, English first.
const std::vector<const SongLyrics*>& songLyrics();
// A language's lyrics; English for one without.
const SongLyrics& lyricsFor(std::string_view language);

// Splits at every separator: a leading separator is skipped, a trailing one adds no word, and two
// separators in a row give an empty word between them.
std::vector<std::string> splitWords(std::string_view text, char separator = ' ');

}  // namespace singalong
