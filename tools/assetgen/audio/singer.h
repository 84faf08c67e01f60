#pragma once
// The singing voice: espeak-ng words pitched to a note and fitted to a length.
// espeak-ng keeps global state, so every call goes through one lock; results are cached, and the
// first synthesis of each word must come in a fixed order (see singAllVersesInOrder).
#include "audio/pcm.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace assetgen::audio {

struct SingRequest {
  std::string_view word;   // punctuation is dropped before it is spoken
  std::string_view voice;  // espeak-ng voice name, e.g. "en+f5"
  int range;               // espeak-ng pitch range (0: one pitch for the whole word)
  double hz;               // the note
  std::size_t budget;      // the most samples (at kRate) the word may last
  bool neigh = false;      // sung as a horse's neigh: a high whinny trilling down from above the note
};

class Singer {
 public:
  static Singer& instance();

  // The word at kRate, starting with its first audible sample and no longer than the budget.
  // Short words are held up to a little longer than they are spoken; an empty word is silence.
  Samples sing(const SingRequest& r);

  // How long the word lasts spoken at the normal rate, on the request's note (samples at kRate):
  // `sing` speeds up a word longer than its budget, so this over the budget is its squeeze.
  std::size_t spokenLength(const SingRequest& r);

  // Whether espeak-ng runs and has `voice` ("es+f5": a voice and its variant). A word asked of a
  // voice it lacks is silence, never the voice spoken last.
  bool hasVoice(std::string_view voice);

  // The espeak-ng pitch setting (0..99) that comes nearest to `hz` for `voice`.
  int pitchSettingFor(std::string_view voice, double hz);

 private:
  Singer();
  std::vector<float> speak(const std::string& text, std::string_view voice, int range, int pitch, int rate);
  const std::vector<double>& calibration(std::string_view voice);

  std::mutex mutex_;
  bool ready_ = false;
  int rate_ = 22050;
  std::map<std::string, std::vector<double>, std::less<>> calibrations_;
  std::set<std::string> missingVoices_;
  std::map<std::tuple<std::string, std::string, int, int, std::size_t, bool>, Samples> cache_;
};

// The fundamental of a steady voiced sound (cumulative-mean-normalised difference), or 0.
double estimateF0(const std::vector<float>& x, int rate);

}  // namespace assetgen::audio
