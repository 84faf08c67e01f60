#include "audio/tune.h"

namespace assetgen::audio {

namespace {

// The five lines of a base verse (5, 10, 8, 10 and 6 words).
const std::vector<int> kTitle = {7, 7, 9, 7, 4};
const std::vector<int> kNaming = {0, 2, 4, 5, 7, 7, 5, 4, 2, 0};
const std::vector<int> kCall = {4, 5, 7, 9, 12, 9, 12, 9};
const std::vector<int> kCallAnswer = {7, 9, 7, 9, 5, 4, 2, 4, 2, 0};
const std::vector<int> kTitleEnd = {7, 7, 9, 7, 2, 0};
const std::vector<int> kRefrain = {12};

// Rap keeps to a few notes of the minor key: the tune's steps folded into a narrow chant.
int chant(int semitones) {
  switch (semitones) {
    case 0: case 2: return 0;
    case 4: case 5: return 3;
    case 7: case 9: return 5;
    default: return 7;
  }
}

void append(std::vector<int>& to, const std::vector<int>& line) { to.insert(to.end(), line.begin(), line.end()); }

}  // namespace

std::vector<int> verseTune(std::size_t words, bool hipHop) {
  std::vector<int> base;
  for (const auto* line : {&kTitle, &kNaming, &kCall, &kCallAnswer, &kTitleEnd}) append(base, *line);
  std::vector<int> tune;
  if (words == 30) {
    for (const auto* line : {&kTitle, &kNaming, &kCall, &kRefrain, &kTitleEnd}) append(tune, *line);
  } else {
    while (tune.size() < words) append(tune, base);
    tune.resize(words);
  }
  if (hipHop)
    for (int& n : tune) n = chant(n);
  return tune;
}

std::vector<TuneNote> loopTune(bool hipHop) {
  // Title line, the call, its answer, the title line again: eight bars of four beats.
  std::vector<TuneNote> notes = {
      {0, 1, 7},     {1, 1, 7},     {2, 1, 9},     {3, 1, 7},    {4, 2, 4},
      {8, 0.5, 4},   {8.5, 0.5, 5}, {9, 1, 7},     {10, 1, 9},   {11, 1, 12},
      {12, 1, 9},    {13, 1, 12},   {14, 2, 9},    {16, 0.5, 7}, {16.5, 0.5, 9},
      {17, 0.5, 7},  {17.5, 0.5, 9}, {18, 1, 5},   {19, 1, 4},   {20, 1, 2},
      {21, 1, 4},    {22, 1, 2},    {23, 1, 0},    {24, 1, 7},   {25, 1, 7},
      {26, 1, 9},    {27, 1, 7},    {28, 1, 2},    {29, 3, 0},
  };
  if (hipHop)
    for (TuneNote& n : notes) n.semitones = chant(n.semitones);
  return notes;
}

int thirdBelow(int semitones) {
  // Major-scale degrees within the octave, then the degree two steps lower.
  static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
  const int octave = semitones >= 0 ? semitones / 12 : -1 - (-semitones - 1) / 12;
  const int within = semitones - 12 * octave;
  int degree = 0;
  for (int d = 0; d < 7; ++d)
    if (scale[d] <= within) degree = d;
  const int lower = degree - 2;
  return 12 * octave + (lower >= 0 ? scale[lower] : scale[lower + 7] - 12);
}

}  // namespace assetgen::audio
