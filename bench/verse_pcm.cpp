// For bench/word_sync.py: a verse page's recording decoded as the desktop mixer holds it (44.1 kHz
// 16-bit mono, raw) and the moment each of its words is sung (the running sums of its delays).
//   bench_verse_pcm PAGE OUT.raw [band]   prints {"audio": path, "onsets": [ms, ...]}
// With "band", the verse's band without the voice (bench/sing_align.py), to the same onsets.
#include "backend/desktop/mixer_session.h"
#include "backend/desktop/sound_decoder.h"
#include "singalong/verse_texts.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "band")) return 2;
  const singalong::VerseRecording* verse = singalong::verseForPage(std::stoi(argv[1]));
  if (!verse) return 1;
  const std::string file = std::string(FARM_ASSETS_DIR) + "/audio/" + (argc == 4 ? singalong::bandAudio(*verse) : std::string(verse->audio));
  const desktop::MixerFormat mono{44100, 1, 2, AUDIO_S16SYS};
  const auto pcm = desktop::decodeSound(file, mono);
  if (!pcm) return 1;
  std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(pcm->data()), static_cast<std::streamsize>(pcm->size()));
  std::printf("{\"audio\": \"%s\", \"onsets\": [", file.c_str());
  int t = 0;
  for (std::size_t k = 0; k < verse->delays.size(); ++k) std::printf("%s%d", k ? ", " : "", t += verse->delays[k]);
  std::printf("]}\n");
  return 0;
}
