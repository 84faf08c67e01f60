// The book's words in Spanish.
#include "shell/book_words.h"

namespace shell {

// Gives the whole Spanish edition as one constant record. Labels named inside the help text are
// written out there by hand: MÚSICA repeats `.music`, PINTAR repeats `.shop` and GRABAR repeats
// `.record`. Renaming a button therefore means editing `.helpText` too, and for GRABAR also
// `.recorderLine1`.
const BookWords& spanishWords() {
  // Constexpr makes the compiler build the table, so a call does no set-up work and start-up order
  // cannot matter. Designated initialisers must follow the declaration order in BookWords, and a
  // field left out silently takes its default. Adjacent literals without a comma join: the seven
  // literals of `.helpText` make six entries, the first a heading. A comma added inside the
  // recorder paragraph would split it in two, and the space before the closing quote keeps "botón"
  // and "verde" apart.
  static constexpr BookWords words{
      .language = "es",
      .languageName = "Español",
      .exitTitle = "SALIR",
      .exitQuestion = "¿ESTÁS SEGURO?",
      .no = "NO",
      .yes = "SÍ",
      .deleteTakesTitle = "TUS CANCIONES",
      .deleteTakesQuestion = "¿BORRAR TODO LO QUE CANTASTE?",
      .photoSavedTitle = "¡Listo!",
      .photoSavedMessage = "¡La foto está guardada en tu galería!",
      .photoFailedTitle = "Lo siento",
      .photoFailedMessage = "No se pudo guardar la foto.",
      .ok = "VALE",
      .bookName = "Coro de la granja",
      .play = "CANTA",
      .shop = "PINTAR",
      .help = "AYUDA",
      .about = "INFO",
      .music = "MÚSICA",
      .titleBig = "CORO",
      .titleSmall = "DE LA GRANJA",
      .logo = "CORO DE LA GRANJA",
      .chooserTitle = "CORO",
      .standard = "INFANTIL",
      .gospel = "GÓSPEL",
      .hipHop = "HIP HOP",
      .rhythmAndBlues = "RHYTHM & BLUES",
      .rock = "ROCK",
      .recorderLine1 = "¡Toca GRABAR y canta!",
      .recorderLine2 = "Luego toca ▶ para oírte.",
      .record = "GRABAR",
      .helpText = {"Cómo se usa Coro de la granja",
                   "Desliza el dedo a la izquierda o a la derecha para pasar la página.",
                   "Toca un animal para oír cómo hace.",
                   "Toca MÚSICA para elegir la música: infantil, góspel, hip hop, rhythm and blues o rock.",
                   "Toca PINTAR y colorea al granjero con el dedo. Agita la tableta para borrar el dibujo.",
                   "En la página de la grabadora, toca GRABAR y canta durante diez segundos; luego toca el botón "
                   "verde para oírte."},
      .aboutText = {"Acerca de Coro de la granja",
                    "Coro de la granja es un libro ilustrado para cantar con los más pequeños: una alegre canción "
                    "de la granja con cinco músicas distintas: infantil, góspel, hip hop, rhythm and blues y rock.",
                    "Canta con la vaca, el caballo y el cerdito mientras las palabras se iluminan al cantarlas. "
                    "Colorea al granjero, graba tu voz con el espantapájaros y canta tú una estrofa.",
                    "Lo que canta tu peque se queda en este dispositivo: nunca se envía a ninguna parte.",
                    "Hecho con cariño para los pequeños cantantes y los mayores que cantan con ellos."},
      .optionsHeading = "Opciones",
      .optionsNote = {"La música y el canto suenan en cada página.",
                      "Pasa tú las páginas: desliza el dedo a la izquierda o a la derecha.",
                      "La música que elijas se guarda para la próxima vez."},
  };
  // The table has static storage, so the reference stays valid for the whole run and callers may
  // hold on to it.
  return words;
}

}  // namespace shell
