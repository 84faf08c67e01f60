#pragma once
// Every verse of every language the book sings in, English first.
#include "singalong/verse_texts.h"

#include <vector>

namespace testsupport {

inline std::vector<const singalong::VerseRecording*> everyVerseOfEveryLanguage() {
  std::vector<const singalong::VerseRecording*> all;
  for (const singalong::SongLyrics* song : singalong::songLyrics())
    for (const singalong::VerseRecording& v : singalong::verseRecordings(song->language)) all.push_back(&v);
  return all;
}

}  // namespace testsupport
