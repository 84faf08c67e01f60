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
      // Caballo and cerdito take the naming line's sixth slot (300 ms and more), not the fifth
      // (170 ms in rock) that vaca fits; "y él dice así" keeps them out of the call lines' third.
      .cow = {"¡Mira! Esta es la vaca, que come la hierba verde, ",
              "y la vaca dice mu, mu, mu, mu, ",
              "mu grande, mu suave, mu, mu, ¡un mu para ti! "},
      .horse = {"¡Mira! ¿Lo ves? Es el caballo, trotando a su aire, ",
                "y él dice así: iiih, iiih, iiih, iiih, ",
                "iiih grande, iiih suave, iiih, iiih, ¡un iiih para ti! "},
      .pig = {"¡Mira! ¿Lo ves? Es el cerdito, rosa y muy feliz, ",
              "y él dice así: oinc, oinc, oinc, oinc, ",
              "oinc grande, oinc suave, oinc, oinc, ¡un oinc para ti! "},
      .horseCall = "iiih",
  };
  return lyrics;
}

}  // namespace singalong
