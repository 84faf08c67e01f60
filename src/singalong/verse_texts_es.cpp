// The song in Spanish.
#include "singalong/song_lyrics.h"

namespace singalong {

const SongLyrics& spanishLyrics() {
  static constexpr SongLyrics lyrics{
      .language = "es",
      .voice = "es",
      .title = "¡Canta, coro de la granja! ",
      .titleEnd = "¡Canta, coro de la granja! ¡Hurra! ",
      .refrain = "¡Aleluya! ",
      .cow = {"¡Mira! Aquí está la vaca, ella come la hierba verde, ",
              "y la vaca dice mu, mu, mu, mu, ",
              "mu grande, mu chico, mu, mu, ¡un mu para ti! "},
      .horse = {"¡Mira! Aquí está el caballo, trota todo el día entero, ",
                "y el caballo dice iiih, iiih, iiih, iiih, ",
                "iiih grande, iiih chico, iiih, iiih, ¡un iiih para ti! "},
      .pig = {"¡Mira! Aquí está el cerdito, que juega en el barro, ",
              "y el cerdito dice oink, oink, oink, oink, ",
              "oink grande, oink chico, oink, oink, ¡un oink para ti! "},
  };
  return lyrics;
}

}  // namespace singalong
