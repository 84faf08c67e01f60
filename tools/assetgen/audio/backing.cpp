/*
 * Composes each genre's backing from step patterns and chords, then cuts it to fit a home loop or
 * a verse. A genre's function writes notes through an Arranger into two separate stems, bed and
 * tune; renderLoopStems adds the room and folds the ringing ends back into the loop. Keeping the
 * stems apart lets homeLoop play the tune throughout while verseBand uses it in the intro alone.
 * verseBand keeps finished stems in a cache that calls on several threads share.
 */
#include "audio/backing.h"

#include "audio/dsp.h"
#include "audio/genre_style.h"
#include "audio/instruments.h"
#include "audio/tune.h"

#include <functional>
#include <map>
#include <mutex>
#include <string_view>

namespace assetgen::audio {

namespace {

using singalong::Genre;

constexpr int kBars = 8;
constexpr int kSteps = 16;  // sixteenth notes per bar

// Tones may climb past an octave, since each is added to a base note as it stands; the list must
// not be empty, because strum doubles tones[0].
struct Chord {
  int root;                // semitones from the tonic
  std::vector<int> tones;  // chord tones, semitones from the tonic
};

// One chord per bar. The tune's lines sit on the tonic, the subdominant and the dominant.
std::vector<Chord> progression(const GenreStyle& s) {
  if (s.minor) {
    const Chord i{0, {0, 3, 7, 10}}, vi{8, {8, 12, 15, 19}}, vii{10, {10, 14, 17, 21}};
    return {i, i, vi, vi, vii, vii, i, i};
  }
  if (s.genre == Genre::RhythmAndBlues) {
    const Chord i{0, {0, 4, 7, 11}}, i6{0, {0, 4, 9, 14}}, iv{5, {5, 9, 12, 16}}, v{7, {7, 11, 14, 17}};
    return {i, i6, iv, iv, v, v, i, i6};
  }
  const Chord i{0, {0, 4, 7}}, iv{5, {5, 9, 12}}, v{7, {7, 11, 14}};
  return {i, i, iv, iv, v, v, i, i};
}

// A struck step of a chord lane: where, the bar's chord, how many steps it lasts, which step.
struct Strike {
  std::size_t at;
  const Chord& chord;
  double steps;
  int step;
};

class Arranger {
 public:
  explicit Arranger(const GenreStyle& s)
      : style_(s), stepSeconds_(60.0 / s.bpm / 4.0), chords_(progression(s)) {}

  // Swing plays no part here, because it moves notes inside the bar and leaves the bar's length
  // alone. At 104 bpm a step is 60 / 104 / 4, about 0.144 s, and the 128 steps last about 18.5 s.
  std::size_t loopLength() const { return secondsToSamples(kBars * kSteps * stepSeconds_); }

  // Sample position of a step, with the genre's swing on the off-beats.
  std::size_t at(int bar, double step) const {
    double s = step;
    const int whole = static_cast<int>(step);
    if (whole == step) {
      // Sixteenth swing delays odd steps, so 0.18 moves step 1 to 1.18. Eighth swing delays steps
      // 2, 6, 10 and 14, and its share counts twice because an eighth is two steps: 0.33 moves
      // step 2 to 2.66.
      if (style_.swingSixteenths ? whole % 2 == 1 : whole % 4 == 2)
        s += style_.swing * (style_.swingSixteenths ? 1.0 : 2.0);
    }
    return secondsToSamples((bar * kSteps + s) * stepSeconds_);
  }
  double seconds(double steps) const { return steps * stepSeconds_; }
  const Chord& chord(int bar) const { return chords_[bar]; }
  int key() const { return style_.keyMidi; }

  // Plays `hit` at every step of `pattern` ('x' full, 'o' soft), every bar.
  void lane(Samples& out, std::string_view pattern, float level,
            const std::function<void(Samples&, const Hit&)>& hit) const {
    for (int bar = 0; bar < kBars; ++bar)
      for (int step = 0; step < kSteps; ++step) {
        const char c = pattern[step % pattern.size()];
        if (c == '.') continue;
        const float l = level * (c == 'o' ? 0.55f : 1.0f);
        // Seeds run from 1 to 128 by position: bar 2, step 4 gets 37.
        hit(out, Hit{at(bar, step), l, static_cast<std::uint64_t>(bar * kSteps + step + 1)});
      }
  }

  // Calls `play` at every step of `pattern` with the chord of that bar and the steps until the
  // next struck step (or the end of the bar).
  void chordLane(Samples& out, std::string_view pattern,
                 const std::function<void(Samples&, const Strike&)>& play) const {
    for (int bar = 0; bar < kBars; ++bar)
      for (int step = 0; step < kSteps; ++step) {
        // Indexed without a modulo, so a chord pattern needs all sixteen characters; here 'o'
        // counts as a plain strike.
        if (pattern[step] == '.') continue;
        // The search stops at the bar line, where the chord may change: "x.....x...x....." gives
        // lengths of 6, 4 and 6 steps.
        int next = step + 1;
        while (next < kSteps && pattern[next] == '.') ++next;
        play(out, Strike{at(bar, step), chord(bar), double(next - step), step});
      }
  }

  void tune(Samples& out, const std::function<void(Samples&, const Tone&)>& voice, int octaveUp,
            float level) const {
    for (const TuneNote& n : loopTune(style_.minor)) {
      // Beats count from the start of the loop, four to a bar: beat 5.5 is bar 1, step 6.
      const int bar = static_cast<int>(n.beat / 4);
      const double step = (n.beat - bar * 4) * 4;
      voice(out, Tone{at(bar, step), seconds(n.beats * 4) * 0.9, double(key() + 12 * octaveUp + n.semitones), level});
    }
  }

 private:
  // Held by reference, so the style must outlive the Arranger; styleOf hands out entries of a
  // static table.
  const GenreStyle& style_;
  double stepSeconds_;
  std::vector<Chord> chords_;
};

// Chord tones voiced upwards from `base`, each a few milliseconds after the last (a strum).
void strum(Samples& out, std::size_t at, const Chord& c, int base, double seconds, float level,
           double brightness) {
  // A triad sounds at 0, 11 and 22 ms, and its lowest tone returns an octave up at 33 ms, a little
  // softer.
  int k = 0;
  for (int tone : c.tones) {
    pluckedString(out, Tone{at + msToSamples(11.0 * k), seconds, double(base + tone), level}, brightness);
    ++k;
  }
  pluckedString(out, Tone{at + msToSamples(11.0 * k), seconds, double(base + c.tones[0] + 12), level * 0.8f},
                brightness);
}

void standard(const Arranger& a, Samples& bed, Samples& tune) {
  a.lane(bed, "x.......x.......", 0.8f, [](Samples& o, const Hit& h) { kick(o, h, 60.0, 0.25); });
  a.lane(bed, "....x.......x...", 0.3f, [](Samples& o, const Hit& h) { snare(o, h, 180.0, 0.12); });
  a.lane(bed, "xoxoxoxoxoxoxoxo", 0.35f, [](Samples& o, const Hit& h) { shaker(o, h); });
  const int k = a.key();
  a.chordLane(bed, "x...x.x.o.x.x.x.", [&](Samples& o, const Strike& s) {
    strum(o, s.at, s.chord, k, a.seconds(s.steps), 0.3f, 0.75);
  });
  a.chordLane(bed, "x.......x.......", [&](Samples& o, const Strike& s) {
    const int note = s.step == 0 ? s.chord.root : s.chord.root + 7;
    pluckedString(o, Tone{s.at, a.seconds(s.steps) * 0.9, double(k - 12 + note), 0.9f}, 0.25);
  });
  a.tune(tune, [](Samples& o, const Tone& t) { bell(o, t); }, 2, 0.8f);
}

void rock(const Arranger& a, Samples& bed, Samples& tune) {
  a.lane(bed, "x.....x.x.x.....", 1.0f, [](Samples& o, const Hit& h) { kick(o, h, 55.0, 0.3); });
  a.lane(bed, "....x.......x...", 0.8f, [](Samples& o, const Hit& h) { snare(o, h, 200.0, 0.2); });
  a.lane(bed, "x.x.x.x.x.x.x.x.", 0.35f, [](Samples& o, const Hit& h) { hat(o, h); });
  const int k = a.key();
  a.chordLane(bed, "x.x.x.x.x.x.x.x.", [&](Samples& o, const Strike& s) {
    drivenGuitar(o, Tone{s.at, a.seconds(s.steps) * 0.8, double(k + s.chord.root), 0.8f});
  });
  a.chordLane(bed, "x.x.x.x.x.x.x.x.", [&](Samples& o, const Strike& s) {
    pluckedString(o, Tone{s.at, a.seconds(s.steps) * 0.85, double(k - 12 + s.chord.root), 1.0f}, 0.4);
  });
  a.tune(tune, [](Samples& o, const Tone& t) { squareLead(o, t); }, 1, 1.0f);
}

void rhythmAndBlues(const Arranger& a, Samples& bed, Samples& tune) {
  a.lane(bed, "x......x..x.....", 0.75f, [](Samples& o, const Hit& h) { kick(o, h, 52.0, 0.3); });
  a.lane(bed, "....x.......x...", 0.45f, [](Samples& o, const Hit& h) { snare(o, h, 220.0, 0.14); });
  a.lane(bed, "x.oxx.ox.xoxx.ox", 0.22f, [](Samples& o, const Hit& h) { hat(o, h, 0.035); });
  const int k = a.key();
  a.chordLane(bed, "x.....x...x.....", [&](Samples& o, const Strike& s) {
    for (int tone : s.chord.tones) electricPiano(o, Tone{s.at, a.seconds(s.steps) * 0.95, double(k + 12 + tone), 0.45f});
  });
  a.chordLane(bed, "x......x..x.....", [&](Samples& o, const Strike& s) {
    roundBass(o, Tone{s.at, a.seconds(s.steps) * 0.8, double(k - 12 + s.chord.root), 0.9f});
  });
  a.tune(tune, [](Samples& o, const Tone& t) { electricPiano(o, t); }, 2, 1.0f);
}

void gospel(const Arranger& a, Samples& bed, Samples& tune) {
  a.lane(bed, "x.......x.......", 0.7f, [](Samples& o, const Hit& h) { kick(o, h, 55.0, 0.3); });
  a.lane(bed, "....x.......x...", 0.8f, [](Samples& o, const Hit& h) { clap(o, h); });
  a.lane(bed, "x.x.x.x.x.x.x.x.", 0.35f, [](Samples& o, const Hit& h) { tambourine(o, h); });
  const int k = a.key();
  a.chordLane(bed, "x.......x.......", [&](Samples& o, const Strike& s) {
    for (int tone : s.chord.tones) organ(o, Tone{s.at, a.seconds(s.steps) * 0.97, double(k + 12 + tone), 0.7f});
    organ(o, Tone{s.at, a.seconds(s.steps) * 0.9, double(k - 12 + s.chord.root), 0.9f});
  });
  a.tune(tune, [](Samples& o, const Tone& t) { organ(o, t); }, 2, 1.2f);
}

void hipHop(const Arranger& a, Samples& bed, Samples& tune) {
  a.lane(bed, "x.....x...x..x..", 1.0f, [](Samples& o, const Hit& h) { kick(o, h, 48.0, 0.45); });
  a.lane(bed, "....x.......x...", 0.9f, [](Samples& o, const Hit& h) {
    snare(o, h, 180.0, 0.22);
    // Shifting the seed keeps the clap from sharing the snare's noise seed on the same step.
    clap(o, Hit{h.at, h.level * 0.4f, h.seed + 77});
  });
  a.lane(bed, "x.x.x.x.x.x.x.xx", 0.3f, [](Samples& o, const Hit& h) { hat(o, h, 0.04); });
  const int k = a.key();
  a.chordLane(bed, "x.........x.....", [&](Samples& o, const Strike& s) {
    subBass(o, Tone{s.at, a.seconds(s.steps) * 0.85, double(k - 12 + s.chord.root), 0.9f}, k - 12 + s.chord.root + 12);
  });
  a.chordLane(bed, "x.........x.....", [&](Samples& o, const Strike& s) {
    // Two steps whatever the gap to the next strike, so the chords are short stabs over the long
    // bass.
    for (int tone : s.chord.tones) electricPiano(o, Tone{s.at, a.seconds(2), double(k + 12 + tone), 0.35f});
  });
  a.tune(tune, [](Samples& o, const Tone& t) { bell(o, t); }, 2, 0.9f);
}

}  // namespace

LoopStems renderLoopStems(Genre g) {
  const GenreStyle& style = styleOf(g);
  const Arranger a(style);
  LoopStems stems;
  switch (g) {
    case Genre::Standard: standard(a, stems.bed, stems.tune); break;
    case Genre::Rock: rock(a, stems.bed, stems.tune); break;
    case Genre::RhythmAndBlues: rhythmAndBlues(a, stems.bed, stems.tune); break;
    case Genre::Gospel: gospel(a, stems.bed, stems.tune); break;
    case Genre::HipHop: hipHop(a, stems.bed, stems.tune); break;
  }
  for (Samples* s : {&stems.bed, &stems.tune}) {
    // The reverb goes first because it lengthens the stem by two seconds: folding afterwards
    // carries that tail onto the loop's start, where folding first would leave it past the seam.
    addReverb(*s, style.reverbSize, 0.4, style.reverbWet, 2.0);
    foldIntoLoop(*s, a.loopLength());
  }
  return stems;
}

namespace {

// How much the tune stem is scaled: its loudness about 5 dB under the bed's.
float tuneGain(const LoopStems& stems) {
  const float tuneRms = rms(stems.tune);
  // A silent tune gets zero instead of a division by zero. With a bed at 0.2 and a tune at 0.1 the
  // gain is 1.1, which puts the tune at 0.11.
  return tuneRms > 0 ? 0.55f * rms(stems.bed) / tuneRms : 0.0f;
}

}  // namespace

Samples homeLoop(Genre g) {
  LoopStems stems = renderLoopStems(g);
  // A copy, so that tuneGain below still measures the bed without the tune.
  Samples mix = stems.bed;
  mixInto(mix, stems.tune, 0, tuneGain(stems));
  normalize(mix, 0.85f);
  return mix;
}

Samples verseBand(Genre g, std::size_t length, std::size_t introLength, std::size_t fadeSamples) {
  static std::mutex mutex;
  static std::map<Genre, LoopStems> cache;
  LoopStems stems;
  {
    // The lock is held through the render, so a second thread that wants the same genre waits and
    // finds it cached; copying the stems out lets the tiling run unlocked.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(g);
    if (it == cache.end()) it = cache.emplace(g, renderLoopStems(g)).first;
    stems = it->second;
  }
  Samples band = tile(stems.bed, length);
  const std::size_t giveWay = secondsToSamples(1.5);
  // An intro under 4.5 s gets no tune. In a 6 s intro the tune fades from 3.75 s and stops at 5.25
  // s, so it is gone 0.75 s before the intro ends; the test also keeps the subtraction from
  // wrapping below zero.
  if (introLength >= 3 * giveWay) {
    Samples tune = tile(stems.tune, std::min(length, introLength - giveWay / 2));
    fadeEdges(tune, 0, giveWay);
    mixInto(band, tune, 0, tuneGain(stems));
  }
  fadeEdges(band, 0, fadeSamples);
  return band;
}

}  // namespace assetgen::audio
