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
      .cow = {"¡Mira! Aquí está la vaca, que come la hierba verde, ",
              "y la vaca dice mu, mu, mu, mu, ",
              "mu grande, mu suave, mu, mu, ¡un mu para ti! "},
      .horse = {"¡Mira! Aquí está el caballo, que trota todo el día, ",
                "y el caballo dice jiii, jiii, jiii, jiii, ",
                "jiii grande, jiii suave, jiii, jiii, ¡un jiii para ti! "},
      .pig = {"¡Mira! Aquí está el cerdito, que juega en el barro, ",
              "y el cerdito dice oink, oink, oink, oink, ",
              "oink grande, oink suave, oink, oink, ¡un oink para ti! "},
  };
  return lyrics;
}

}  // namespace singalong
