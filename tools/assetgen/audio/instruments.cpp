/*
 * Synthesises drum hits and pitched notes sample by sample and adds them to whatever the buffer
 * already holds, so notes can overlap. A voice sets up its phases, filters and noise generator,
 * then gives play() a lambda that holds them by reference. play() calls it once per sample in
 * rising order, which matters because filters, generators and running phases carry over from the
 * sample before. Phases and fastSin arguments count cycles, not radians.
 */
#include "audio/instruments.h"

#include "audio/dsp.h"
#include "audio/random.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

namespace {

// Adds `voice(i, seconds since the start)` for every sample i of a note `length` seconds long
// starting at sample `at`.
template <class Voice>
void play(Samples& out, std::size_t at, double length, Voice voice) {
  const std::size_t n = secondsToSamples(length);
  if (out.size() < at + n) out.resize(at + n, 0.0f);
  // Taken only after the resize, which may move the buffer's storage.
  float* o = out.data() + at;
  for (std::size_t i = 0; i < n; ++i) o[i] += voice(i, static_cast<double>(i) / kRate);
}

// Attack, hold at 1 for `seconds`, then exponential release; `i` in samples.
float ahr(std::size_t i, double attack, double seconds, double release) {
  const double t = static_cast<double>(i) / kRate;
  if (t < attack) return static_cast<float>(t / attack);
  // `seconds` counts from the note's start and so includes the attack. bell() passes 0, which
  // skips the hold: after its 2 ms attack the release is already under way at exp(-0.002 / 0.5),
  // about 0.996.
  if (t < seconds) return 1.0f;
  return static_cast<float>(std::exp(-(t - seconds) / release));
}

}  // namespace

void kick(Samples& out, const Hit& h, double punchHz, double decaySeconds) {
  double phase = 0;
  // Four decay times bring the envelope down to exp(-4), about 2%, before the sound is cut; the
  // default 0.35 s gives 1.4 s.
  play(out, h.at, decaySeconds * 4, [&](std::size_t i, double t) {
    const double hz = punchHz + 110.0 * std::exp(-t / 0.03);
    // The pitch falls from punchHz + 110 towards punchHz, 165 to 55 Hz by default, so the phase is
    // summed step by step; hz * t would give the wrong pitch while hz changes.
    phase += hz / kRate;
    const float env = static_cast<float>(std::exp(-t / decaySeconds));
    const float click = i < 60 ? (1.0f - i / 60.0f) * 0.4f : 0.0f;
    return h.level * (env * fastSin(phase) + click);
  });
}

void snare(Samples& out, const Hit& h, double toneHz, double decaySeconds) {
  Rng rng(h.seed);
  Biquad hp = Biquad::highpass(1200.0);
  play(out, h.at, decaySeconds * 4, [&](std::size_t, double t) {
    const float noise = hp.process(rng.bipolar()) * static_cast<float>(std::exp(-t / decaySeconds));
    const float body = fastSin(toneHz * t) * static_cast<float>(std::exp(-t / 0.05));
    return h.level * (0.75f * noise + 0.5f * body);
  });
}

void hat(Samples& out, const Hit& h, double decaySeconds) {
  Rng rng(h.seed);
  Biquad hp = Biquad::highpass(7000.0);
  play(out, h.at, decaySeconds * 5, [&](std::size_t, double t) {
    return h.level * 0.5f * hp.process(rng.bipolar()) * static_cast<float>(std::exp(-t / decaySeconds));
  });
}

void clap(Samples& out, const Hit& h) {
  // Several hands a few milliseconds apart, through a band-pass.
  Rng rng(h.seed);
  Biquad bp = Biquad::bandpass(1300.0, 1.2);
  const double starts[4] = {0.0, 0.011, 0.023, 0.031};
  play(out, h.at, 0.4, [&](std::size_t, double t) {
    double env = 0;
    // Bursts overlap and their envelopes add: at 11 ms the second starts at 1 on top of the
    // first's exp(-11 / 8), about 0.25. The first three die within milliseconds and the last one
    // rings on as the tail.
    for (double s : starts)
      if (t >= s) env += std::exp(-(t - s) / (s == starts[3] ? 0.09 : 0.008));
    return h.level * 0.9f * bp.process(rng.bipolar()) * static_cast<float>(env);
  });
}

void shaker(Samples& out, const Hit& h) {
  Rng rng(h.seed);
  Biquad bp = Biquad::bandpass(6000.0, 0.8);
  play(out, h.at, 0.09, [&](std::size_t, double t) {
    const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.025);
    return h.level * 0.6f * bp.process(rng.bipolar()) * static_cast<float>(env);
  });
}

void tambourine(Samples& out, const Hit& h) {
  Rng rng(h.seed);
  Biquad hp = Biquad::highpass(5000.0);
  play(out, h.at, 0.25, [&](std::size_t, double t) {
    const float jingle = fastSin(4200 * t) * 0.3f + fastSin(6100 * t) * 0.2f;
    return h.level * 0.5f * (hp.process(rng.bipolar()) + jingle) * static_cast<float>(std::exp(-t / 0.06));
  });
}

void pluckedString(Samples& out, const Tone& t, double brightness) {
  // Karplus-Strong: a noise burst circulating in a delay line with a gentle low-pass.
  const double hz = midiToHz(t.midi);
  // The delay length sets the pitch and must be a whole number of samples: 440 Hz gives 100.2, so
  // 100. At least 2 are kept for very high notes.
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz + 0.5));
  Rng rng(static_cast<std::uint64_t>(t.midi * 131) + t.at);
  std::vector<float> line(period);
  for (float& x : line) x = rng.bipolar();
  // Runs from 0.5 at brightness 0, an even average of neighbouring samples, to 0.95 at 1, where
  // highs survive more trips round the line.
  const float keep = static_cast<float>(0.5 + 0.45 * brightness);
  const float decay = 0.996f;
  std::size_t p = 0;
  float prev = 0;
  play(out, t.at, t.seconds + 0.6, [&](std::size_t, double sec) {
    const float cur = line[p];
    const float next = cur * keep + prev * (1 - keep);
    prev = cur;
    // Overwrites the sample just read, so the new value is heard one period later, a little duller
    // and 0.4% quieter.
    line[p] = next * decay;
    p = (p + 1) % period;
    const float release = sec < t.seconds ? 1.0f : static_cast<float>(std::exp(-(sec - t.seconds) / 0.08));
    return t.level * 0.6f * cur * release;
  });
}

void roundBass(Samples& out, const Tone& t) {
  const double hz = midiToHz(t.midi);
  play(out, t.at, t.seconds + 0.3, [&](std::size_t i, double sec) {
    const float env = ahr(i, 0.006, t.seconds, 0.06) * static_cast<float>(0.6 + 0.4 * std::exp(-sec / 0.25));
    const float x = fastSin(hz * sec) + 0.3f * fastSin(2 * hz * sec) + 0.1f * fastSin(3 * hz * sec);
    return t.level * 0.7f * env * x;
  });
}

void subBass(Samples& out, const Tone& t, double glideFromMidi) {
  double phase = 0;
  play(out, t.at, t.seconds + 0.4, [&](std::size_t i, double sec) {
    // The glide runs in semitones: starting 12 above the note, about 4.4 are left after 40 ms.
    const double midi = t.midi + (glideFromMidi - t.midi) * std::exp(-sec / 0.04);
    phase += midiToHz(midi) / kRate;
    const float env = ahr(i, 0.004, t.seconds, 0.12);
    return t.level * 0.9f * env * softClip(1.6f * fastSin(phase));
  });
}

void drivenGuitar(Samples& out, const Tone& t) {
  // Root and fifth as detuned saws, overdriven, then darkened like a speaker cabinet.
  const double hz = midiToHz(t.midi);
  Biquad cab = Biquad::lowpass(2800.0, 0.9);
  const double freqs[3] = {hz, hz * 1.4983, hz * 2.0};
  double ph[3] = {0.0, 0.33, 0.67};
  play(out, t.at, t.seconds + 0.15, [&](std::size_t i, double) {
    float saw = 0;
    for (int k = 0; k < 3; ++k) {
      ph[k] += freqs[k] * (1.0 + 0.002 * k) / kRate;
      saw += static_cast<float>(2.0 * (ph[k] - std::floor(ph[k])) - 1.0) * (k == 2 ? 0.5f : 1.0f);
    }
    // The envelope is applied after the clipping, so the drive stays equally strong while the note
    // dies away.
    const float env = ahr(i, 0.003, t.seconds, 0.05);
    return t.level * 0.35f * env * cab.process(softClip(3.5f * saw));
  });
}

void electricPiano(Samples& out, const Tone& t) {
  // Two-operator FM: a sine modulated by a sine at the same frequency, the index fading.
  const double hz = midiToHz(t.midi);
  play(out, t.at, t.seconds + 0.8, [&](std::size_t i, double sec) {
    const double index = 1.2 * std::exp(-sec / 0.3);
    const float tremolo = 1.0f + 0.12f * fastSin(4.5 * sec);
    // The index is in radians, so dividing by 2 pi turns it into the cycles fastSin takes.
    const float x = fastSin(hz * sec + index * fastSin(hz * sec) / (2 * kPi));
    const float env = ahr(i, 0.004, t.seconds, 0.35) * static_cast<float>(std::exp(-sec / 2.0));
    return t.level * 0.4f * env * x * tremolo;
  });
}

void organ(Samples& out, const Tone& t) {
  // Drawbars at 16', 8', 4', 2 2/3' and 2', with a slow rotary wobble.
  const double hz = midiToHz(t.midi);
  const double ratios[5] = {0.5, 1.0, 2.0, 3.0, 4.0};
  const float levels[5] = {0.5f, 1.0f, 0.7f, 0.4f, 0.3f};
  double phase = 0;
  play(out, t.at, t.seconds + 0.12, [&](std::size_t i, double sec) {
    // One wobbling phase drives all five drawbars, so their ratios stay locked while the pitch
    // sways by 0.3%.
    phase += hz * (1.0 + 0.003 * fastSin(6.3 * sec)) / kRate;
    float x = 0;
    for (int k = 0; k < 5; ++k) x += levels[k] * fastSin(ratios[k] * phase);
    const float env = ahr(i, 0.01, t.seconds, 0.04);
    return t.level * 0.16f * env * x * (1.0f + 0.15f * fastSin(6.3 * sec + 0.25));
  });
}

void bell(Samples& out, const Tone& t) {
  const double hz = midiToHz(t.midi);
  play(out, t.at, t.seconds + 1.2, [&](std::size_t i, double sec) {
    const float x = fastSin(hz * sec) + 0.35f * fastSin(2.76 * hz * sec) * static_cast<float>(std::exp(-sec / 0.15)) +
                    0.2f * fastSin(5.4 * hz * sec) * static_cast<float>(std::exp(-sec / 0.06));
    // With no hold, t.seconds only lengthens the rendered tail; the decay is the same for short
    // and long notes.
    const float env = ahr(i, 0.002, 0.0, 0.5);
    return t.level * 0.35f * env * x;
  });
}

void squareLead(Samples& out, const Tone& t) {
  const double hz = midiToHz(t.midi);
  Biquad lp = Biquad::lowpass(3200.0, 0.8);
  double phase = 0;
  play(out, t.at, t.seconds + 0.2, [&](std::size_t i, double sec) {
    // Vibrato waits 150 ms; the summed phase keeps the wave unbroken when it sets in.
    const double vib = sec > 0.15 ? 0.004 * fastSin(5.5 * sec) : 0.0;
    phase += hz * (1.0 + vib) / kRate;
    const float sq = (phase - std::floor(phase)) < 0.5 ? 1.0f : -1.0f;
    const float env = ahr(i, 0.01, t.seconds, 0.07);
    return t.level * 0.18f * env * lp.process(sq);
  });
}

}  // namespace assetgen::audio
