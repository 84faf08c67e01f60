#pragma once
// Every verse of every language the book sings in, English first.
#include "singalong/verse_texts.h"

#include <vector>

namespace testsupport {

inline std::vector<const book::VerseRecording*> everyVerseOfEveryLanguage() {
  std::vector<const book::VerseRecording*> all;
  for (const book::SongLyrics* song : book::songLyrics())
    for (const book::VerseRecording& v : book::verseRecordings(song->language)) all.push_back(&v);
  return all;
}

}  // namespace testsupport
