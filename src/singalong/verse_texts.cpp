#include "singalong/verse_texts.h"

namespace book {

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
  static const std::vector<VerseRecording> none;
  return none;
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
