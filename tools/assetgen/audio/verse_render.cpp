#include "audio/verse_render.h"

#include "audio/backing.h"
#include "audio/dsp.h"
#include "audio/genre_style.h"
#include "audio/singer.h"
#include "audio/tune.h"
#include "audio/word_schedule.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace assetgen::audio {

namespace {

// Loudness of the voice while it sings, leaving out the pauses between words.
float activeRms(const Samples& s) {
  double e = 0;
  std::size_t n = 0;
  for (float x : s)
    if (std::fabs(x) > 0.01f) {
      e += static_cast<double>(x) * x;
      ++n;
    }
  return n ? static_cast<float>(std::sqrt(e / n)) : 0.0f;
}

}  // namespace

namespace {

// The language's voice in the genre's variant ("en+f5", "es+f5", ...), and the gospel choir's
// second voice (empty for the other genres).
struct VerseVoices {
  std::string lead, harmony;
};
VerseVoices voicesFor(std::string_view languageVoice, const GenreStyle& style) {
  const std::string language(languageVoice);
  return {language + "+" + style.voiceVariant, style.harmonyVariant ? language + "+" + style.harmonyVariant : ""};
}

}  // namespace

bool isHorseCall(std::string_view word, const singalong::SongLyrics& song) {
  std::string letters;
  for (char c : word)
    if (std::isalpha(static_cast<unsigned char>(c))) letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !song.horseCall.empty() && letters == song.horseCall;
}

std::string leadVoice(const singalong::VerseRecording& v) {
  return voicesFor(singalong::lyricsFor(v.language).voice, styleOf(v.genre)).lead;
}

std::vector<std::string> versesVoices(const singalong::SongLyrics& song) {
  std::vector<std::string> out;
  for (const singalong::VerseRecording& v : singalong::verseRecordings(song.language)) {
    const VerseVoices voices = voicesFor(song.voice, styleOf(v.genre));
    for (const std::string& name : {voices.lead, voices.harmony})
      if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  return out;
}

std::vector<std::string> missingVoices(const std::vector<const singalong::SongLyrics*>& songs) {
  std::vector<std::string> missing;
  for (const singalong::SongLyrics* song : songs)
    for (const std::string& voice : versesVoices(*song))
      if (!Singer::instance().hasVoice(voice)) missing.push_back(voice);
  return missing;
}

Samples renderVoiceStem(const singalong::VerseRecording& v) {
  const GenreStyle& style = styleOf(v.genre);
  Samples stem(msToSamples(verseLengthMs(v)), 0.0f);
  Singer& singer = Singer::instance();
  const singalong::SongLyrics& song = singalong::lyricsFor(v.language);
  const auto [voice, harmony] = voicesFor(song.voice, style);
  for (const SungWord& w : scheduleVerse(v)) {
    const std::size_t at = msToSamples(w.onsetMs);
    const std::size_t budget = msToSamples(w.budgetMs);
    const bool neigh = isHorseCall(w.text, song);
    mixInto(stem, singer.sing({w.text, voice, style.voiceRange, midiToHz(style.keyMidi + w.semitones), budget, neigh}),
            at, 1.0f);
    if (!harmony.empty()) {
      const double hz = midiToHz(style.keyMidi + thirdBelow(w.semitones));
      mixInto(stem, singer.sing({w.text, harmony, style.voiceRange, hz, budget, neigh}), at, 0.55f);
    }
  }
  stem.resize(msToSamples(verseLengthMs(v)));
  return stem;
}

void singAllVersesInOrder() {
  for (const singalong::SongLyrics* song : singalong::songLyrics())
    for (const singalong::VerseRecording& v : singalong::verseRecordings(song->language)) renderVoiceStem(v);
}

namespace {

// The band and the voice with its room, the band at its level under the voice; both as long as
// the recording.
struct VerseParts {
  Samples band, voice;
};

VerseParts renderParts(const singalong::VerseRecording& v) {
  const GenreStyle& style = styleOf(v.genre);
  VerseParts parts{{}, renderVoiceStem(v)};
  const std::size_t length = parts.voice.size();
  addReverb(parts.voice, style.reverbSize, 0.5, style.reverbWet, 0.0);
  parts.band = verseBand(v.genre, length, msToSamples(v.delays.front()), msToSamples(kTailMs - 400));
  const float bedRms = rms(parts.band);
  const float gain = bedRms > 0 ? activeRms(parts.voice) * std::pow(10.0f, -style.bedBelowVoiceDb / 20) / bedRms : 0.0f;
  for (float& x : parts.band) x *= gain;
  return parts;
}

// Mixes the parts into the finished recording; returns the gain its peak was brought to 0.89 by.
float finish(Samples& mix) {
  fadeEdges(mix, 0, msToSamples(300));
  const float peak = peakOf(mix);
  normalize(mix, 0.89f);
  return peak > 0 ? 0.89f / peak : 1.0f;
}

}  // namespace

Samples renderVerse(const singalong::VerseRecording& v) {
  VerseParts parts = renderParts(v);
  Samples mix = std::move(parts.band);
  mixInto(mix, parts.voice, 0, 1.0f);
  mix.resize(parts.voice.size());
  finish(mix);
  return mix;
}

Samples renderBand(const singalong::VerseRecording& v) {
  VerseParts parts = renderParts(v);
  Samples mix = parts.band;
  mixInto(mix, parts.voice, 0, 1.0f);
  mix.resize(parts.voice.size());
  const float gain = finish(mix);
  // The same fade and gain as the verse's, so the band sounds as it does under the voice.
  Samples band = std::move(parts.band);
  band.resize(parts.voice.size());
  fadeEdges(band, 0, msToSamples(300));
  for (float& x : band) x *= gain;
  return band;
}

}  // namespace assetgen::audio
