// The song in French.
#include "singalong/song_lyrics.h"

namespace singalong {

const SongLyrics& frenchLyrics() {
  // The narrow no-break space (U+202F) before an exclamation mark is not the separator splitWords
  // looks for by default, so "Regarde" and its mark stay one word and the cow's first line has 10
  // words. A plain space there would make 11 and move every later word one delay along.
  static constexpr SongLyrics lyrics{
      .language = "fr",
      .voice = "fr",
      .title = "Chante, chorale de la ferme\u202F! ",
      .titleEnd = "Chante, chorale de la ferme\u202F! Hourra\u202F! ",
      .refrain = "Alléluia\u202F! ",
      .cow = {"Regarde\u202F! Voici la vache, elle mange de la bonne herbe, ",
              "et la vache fait meuh, meuh, meuh, meuh, ",
              "gros meuh, petit meuh, meuh, meuh, un meuh pour toi\u202F! "},
      .horse = {"Regarde\u202F! Voici le cheval, il trotte dans le grand pré, ",
                "et le cheval fait hiii, hiii, hiii, hiii, ",
                "gros hiii, petit hiii, hiii, hiii, un hiii pour toi\u202F! "},
      .pig = {"Regarde\u202F! Voici le cochon, il se roule dans la boue, ",
              "et le cochon fait groin, groin, groin, groin, ",
              "gros groin, petit groin, groin, groin, un groin pour toi\u202F! "},
      .horseCall = "hiii",
  };
  return lyrics;
}

}  // namespace singalong
