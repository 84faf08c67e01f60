/*
 * Turns a verse's delay table into timed notes: running sums give the onsets, the distance to the
 * next onset gives each word's budget, and the tune gives its pitch. verseLengthMs takes the last
 * onset from the same sums, so the length and the schedule agree.
 */
#include "audio/word_schedule.h"

#include "audio/tune.h"

#include <algorithm>

namespace assetgen::audio {

std::vector<int> cumulativeOnsetsMs(const std::vector<int>& delays, std::size_t count) {
  std::vector<int> onsets;
  int t = 0;
  for (std::size_t k = 0; k < count && k < delays.size(); ++k) onsets.push_back(t += delays[k]);
  return onsets;
}

std::vector<SungWord> scheduleVerse(const singalong::VerseRecording& v) {
  const std::vector<std::string> words = singalong::splitWords(v.text);
  const std::size_t sung = std::max(words.size(), v.delays.size());
  const std::vector<int> onsets = cumulativeOnsetsMs(v.delays, sung);
  const std::vector<int> tune = verseTune(words.size(), v.genre == singalong::Genre::HipHop);
  std::vector<SungWord> out;
  for (std::size_t k = 0; k < onsets.size(); ++k) {
    // Onsets 500 and 900 give a slot of 400 and a budget of 355; the last word has 2200 - 45 =
    // 2155, cut to 1400.
    const int slot = k + 1 < onsets.size() ? onsets[k + 1] - onsets[k] : kTailMs;
    const int budget = std::min(kLongestHoldMs, slot - kWordGapMs);
    out.push_back({words[k % words.size()], onsets[k], std::max(budget, 30), tune[k % tune.size()]});
  }
  return out;
}

int verseLengthMs(const singalong::VerseRecording& v) {
  const std::size_t sung = std::max(singalong::splitWords(v.text).size(), v.delays.size());
  const std::vector<int> onsets = cumulativeOnsetsMs(v.delays, sung);
  return (onsets.empty() ? 0 : onsets.back()) + kTailMs;
}

}  // namespace assetgen::audio
