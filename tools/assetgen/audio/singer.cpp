#include "audio/singer.h"

#include "audio/dsp.h"
#include "audio/time_stretch.h"
#include "platform/core/utf8.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace assetgen::audio {

namespace {

std::vector<short>* g_capture = nullptr;

int captureSamples(short* wav, int count, espeak_EVENT*) {
  if (wav && g_capture) g_capture->insert(g_capture->end(), wav, wav + count);
  return 0;
}

// The word's letters and apostrophes. Letters beyond ASCII (é, ñ, ü, ß ...) are kept whole; the
// marks that are not letters ("¡", "¿", "«", "»") go with the rest of the punctuation.
std::string speakable(std::string_view word) {
  std::string s;
  for (std::string_view letter : plat::utf8Letters(word)) {
    const auto c = static_cast<unsigned char>(letter[0]);
    if (c < 0x80 ? std::isalpha(c) || c == '\'' : letter != "¡" && letter != "¿" && letter != "«" && letter != "»")
      s += letter;
  }
  return s;
}

// Cuts leading and trailing quiet: sample 0 becomes the first above 2% of the peak.
std::vector<float> trimmed(const std::vector<float>& x, int rate) {
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return {};
  const float thr = 0.02f * peak;
  std::size_t a = 0, b = x.size();
  while (a < b && std::fabs(x[a]) < thr) ++a;
  while (b > a && std::fabs(x[b - 1]) < thr) --b;
  b = std::min(x.size(), b + static_cast<std::size_t>(0.005 * rate));
  return std::vector<float>(x.begin() + a, x.begin() + b);
}

constexpr int kCalibrationStep = 3;

// A horse's neigh from a sung word (at kRate): it leaps a fifth above the note, trills fast and
// wide, and falls a little below the note by its end; as long as the word.
Samples whinny(const Samples& in) {
  const auto contour = [](double share) {
    const double rise = std::min(1.0, share / 0.12);  // the leap, in the first eighth
    const double glide = 1.5 - 0.62 * std::max(0.0, share - 0.12) / 0.88;  // then down to 0.88
    return 1.0 + (glide - 1.0) * rise;
  };
  // Read faster, the word would end early: it is first made longer by the contour's mean, at its pitch.
  constexpr int kSteps = 200;
  double mean = 0;
  for (int i = 0; i < kSteps; ++i) mean += contour((i + 0.5) / kSteps) / kSteps;
  Samples out = readAtSpeed(stretchTo(in, static_cast<std::size_t>(in.size() * mean), kRate),
                            [&](double seconds, double share) { return contour(share) * (1.0 + 0.07 * std::sin(2 * kPi * 11 * seconds)); });
  out.resize(in.size());
  return out;
}

}  // namespace

double estimateF0(const std::vector<float>& x, int rate) {
  const std::size_t window = static_cast<std::size_t>(0.045 * rate);
  const int lo = rate / 450, hi = rate / 70;
  const std::size_t start = x.size() / 3;
  if (start + window + hi + 1 >= x.size()) return 0;
  std::vector<double> cm(hi + 2, 1.0);
  double running = 0;
  for (int lag = 1; lag <= hi + 1; ++lag) {
    double d = 0;
    for (std::size_t i = 0; i < window; ++i) {
      const double e = x[start + i] - x[start + i + lag];
      d += e * e;
    }
    running += d;
    cm[lag] = running > 0 ? d * lag / running : 1.0;
  }
  int best = lo;
  for (int lag = lo; lag <= hi; ++lag)
    if (cm[lag] < cm[best]) best = lag;
  // Prefer the shortest lag that is nearly as good: the true period, not a multiple of it.
  for (int lag = lo; lag < best; ++lag)
    if (cm[lag] < cm[best] + 0.1 && cm[lag] <= cm[lag - 1] && cm[lag] <= cm[lag + 1]) {
      best = lag;
      break;
    }
  const double y0 = cm[best - 1], y1 = cm[best], y2 = cm[best + 1];
  const double den = y0 - 2 * y1 + y2;
  const double shift = den != 0 ? 0.5 * (y0 - y2) / den : 0;
  return rate / (best + shift);
}

Singer& Singer::instance() {
  static Singer singer;
  return singer;
}

Singer::Singer() {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  ready_ = rate > 0;
  if (ready_) rate_ = rate;
  else std::fprintf(stderr, "farmchorus-assets: espeak-ng did not start; verses will be instrumental\n");
  espeak_SetSynthCallback(captureSamples);
}

std::vector<float> Singer::speak(const std::string& text, std::string_view voice, int range, int pitch,
                                 int rate) {
  // A voice espeak-ng does not have would leave the last one speaking: nothing is spoken instead.
  if (espeak_SetVoiceByName(std::string(voice).c_str()) != EE_OK) {
    if (missingVoices_.insert(std::string(voice)).second)
      std::fprintf(stderr, "farmchorus-assets: espeak-ng has no voice %s\n", std::string(voice).c_str());
    return {};
  }
  std::vector<short> raw;
  g_capture = &raw;
  espeak_SetParameter(espeakRATE, rate, 0);
  espeak_SetParameter(espeakPITCH, pitch, 0);
  espeak_SetParameter(espeakRANGE, range, 0);
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  g_capture = nullptr;
  std::vector<float> out(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) out[i] = raw[i] / 32768.0f;
  return out;
}

const std::vector<double>& Singer::calibration(std::string_view voice) {
  auto it = calibrations_.find(voice);
  if (it != calibrations_.end()) return it->second;
  // Measure a held vowel across the pitch settings; keep the curve rising where a measurement slips.
  std::vector<double> hz;
  for (int p = 0; p <= 99; p += kCalibrationStep) {
    double f = estimateF0(speak("aaaaah", voice, 0, p, espeakRATE_NORMAL), rate_);
    if (!hz.empty() && !(f > hz.back() && f < hz.back() * 1.2)) f = hz.back() * 1.01;
    hz.push_back(f);
  }
  return calibrations_.emplace(std::string(voice), std::move(hz)).first->second;
}

std::size_t Singer::spokenLength(const SingRequest& r) {
  const std::string text = speakable(r.word);
  if (!ready_ || text.empty()) return 0;
  const int pitch = pitchSettingFor(r.voice, r.hz);
  std::lock_guard<std::mutex> lock(mutex_);
  const double scale = static_cast<double>(rate_) / kRate;
  return static_cast<std::size_t>(trimmed(speak(text, r.voice, r.range, pitch, espeakRATE_NORMAL), rate_).size() / scale);
}

bool Singer::hasVoice(std::string_view voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_ && espeak_SetVoiceByName(std::string(voice).c_str()) == EE_OK;
}

int Singer::pitchSettingFor(std::string_view voice, double hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::vector<double>& table = calibration(voice);
  std::size_t best = 0;
  for (std::size_t i = 1; i < table.size(); ++i)
    if (std::fabs(std::log(table[i] / hz)) < std::fabs(std::log(table[best] / hz))) best = i;
  // Interpolate between the measured settings.
  double p = static_cast<double>(best * kCalibrationStep);
  const std::size_t other = table[best] < hz ? best + 1 : (best > 0 ? best - 1 : best);
  if (other < table.size() && other != best && table[other] != table[best])
    p += (other > best ? 1.0 : -1.0) * kCalibrationStep * std::log(hz / table[best]) /
         std::log(table[other] / table[best]);
  return std::clamp(static_cast<int>(std::lround(p)), 0, 99);
}

Samples Singer::sing(const SingRequest& r) {
  const std::string text = speakable(r.word);
  if (!ready_ || text.empty() || r.budget == 0) return {};
  const int pitch = pitchSettingFor(r.voice, r.hz);
  std::lock_guard<std::mutex> lock(mutex_);
  const auto key = std::make_tuple(text, std::string(r.voice), r.range, pitch, r.budget, r.neigh);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;

  const double scale = static_cast<double>(rate_) / kRate;  // espeak samples per output sample
  const std::size_t budget = static_cast<std::size_t>(r.budget * scale);
  std::vector<float> word = trimmed(speak(text, r.voice, r.range, pitch, espeakRATE_NORMAL), rate_);
  if (word.empty()) return cache_[key] = {};
  // Held notes: a word may grow to 1.4 times its spoken length; a word too long is sped up.
  const std::size_t natural = word.size();
  const std::size_t wanted = std::min(budget, natural + natural * 2 / 5);
  if (wanted < natural * 0.92 || wanted > natural * 1.08) {
    const int rate = std::clamp(static_cast<int>(espeakRATE_NORMAL * static_cast<double>(natural) / wanted),
                                espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
    std::vector<float> again = trimmed(speak(text, r.voice, r.range, pitch, rate), rate_);
    if (!again.empty()) word = std::move(again);
  }
  if (word.size() != wanted) {
    // Squeeze at most to 40% by stretching; anything still too long is cut with a fade.
    const std::size_t squeezed = std::max(wanted, word.size() * 2 / 5);
    word = stretchTo(word, squeezed, rate_);
    word.resize(std::min(word.size(), wanted));
  }
  Samples out = resample(word, 1.0 / scale);
  out.resize(std::min(out.size(), r.budget));
  if (r.neigh) out = whinny(out);
  else if (r.range == 0 && out.size() > msToSamples(350)) out = withVibrato(out, 5.5, 0.012, 0.18);  // held notes
  normalize(out, 0.7f);
  fadeEdges(out, msToSamples(1), msToSamples(12));
  return cache_[key] = out;
}

}  // namespace assetgen::audio
