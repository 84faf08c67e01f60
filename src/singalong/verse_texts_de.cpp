// The song in German.
#include "singalong/song_lyrics.h"

namespace singalong {

// The table is built once and shared: every call returns the same object, which lasts for the
// whole run.
const SongLyrics& germanLyrics() {
  // Title, refrain and verse lines end in a space, which keeps words apart when texts are joined;
  // splitWords adds no word for it. Each animal's lines split into 10, 8 and 10 words.
  static constexpr SongLyrics lyrics{
      .language = "de",
      .voice = "de",
      .title = "Sing mit, Chor vom Bauernhof! ",
      .titleEnd = "Sing mit, Chor vom Bauernhof! Hurra! ",
      .refrain = "Halleluja! ",
      .cow = {"Schau! Hier ist die Kuh, sie frisst das grüne Gras, ",
              "und die Kuh macht muh, muh, muh, muh, ",
              "großes Muh, kleines Muh, muh, muh, ein Muh für dich! "},
      .horse = {"Schau! Hier ist das Pferd, es trabt den ganzen Tag, ",
                "und das Pferd macht wieher, wieher, wieher, wieher, ",
                "großes Wieher, kleines Wieher, wieher, wieher, ein Wieher für dich! "},
      .pig = {"Schau! Hier ist das Schwein, es wälzt sich im Matsch, ",
              "und das Schwein macht grunz, grunz, grunz, grunz, ",
              "großes Grunz, kleines Grunz, grunz, grunz, ein Grunz für dich! "},
      .horseCall = "wieher",
  };
  return lyrics;
}

}  // namespace singalong
