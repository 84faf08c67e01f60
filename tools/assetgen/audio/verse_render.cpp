#include "audio/verse_render.h"

#include "audio/backing.h"
#include "audio/dsp.h"
#include "audio/genre_style.h"
#include "audio/singer.h"
#include "audio/tune.h"
#include "audio/word_schedule.h"

namespace assetgen::audio {

Samples renderVoiceStem(const book::VerseRecording& v) {
  const GenreStyle& style = styleOf(v.genre);
  Samples stem(msToSamples(verseLengthMs(v)), 0.0f);
  Singer& singer = Singer::instance();
  for (const SungWord& w : scheduleVerse(v)) {
    const std::size_t at = msToSamples(w.onsetMs);
    const std::size_t budget = msToSamples(w.budgetMs);
    mixInto(stem, singer.sing({w.text, style.voice, style.voiceRange, midiToHz(style.keyMidi + w.semitones), budget}),
            at, 1.0f);
    if (style.harmonyVoice) {
      const double hz = midiToHz(style.keyMidi + thirdBelow(w.semitones));
      mixInto(stem, singer.sing({w.text, style.harmonyVoice, style.voiceRange, hz, budget}), at, 0.55f);
    }
  }
  stem.resize(msToSamples(verseLengthMs(v)));
  return stem;
}

void singAllVersesInOrder() {
  for (const book::VerseRecording& v : book::verseRecordings()) renderVoiceStem(v);
}

Samples renderVerse(const book::VerseRecording& v) {
  const GenreStyle& style = styleOf(v.genre);
  Samples voice = renderVoiceStem(v);
  const std::size_t length = voice.size();
  addReverb(voice, style.reverbSize, 0.5, style.reverbWet, 0.0);
  Samples mix = verseBed(v.genre, length, msToSamples(kTailMs - 400));
  for (float& x : mix) x *= style.bedGain;
  mixInto(mix, voice, 0, style.voiceGain);
  mix.resize(length);
  fadeEdges(mix, 0, msToSamples(300));
  normalize(mix, 0.89f);
  return mix;
}

}  // namespace assetgen::audio
