// The book's words in German.
#include "shell/book_words.h"

namespace shell {

// The table is static, so the returned reference and the views in it stay valid until the program
// ends. wordsFor reaches it through its language field, "de".
const BookWords& germanWords() {
  // Designated initialisers must follow the field order of BookWords, and a field left out
  // compiles as an empty text. Literals with no comma between them join into one paragraph: "dann
  // ist das Bild " and "wieder leer." make one entry of helpText, so the space before the break is
  // needed. A comma lost between two paragraphs would merge them and leave the last entry empty.
  // The help quotes MUSIK, MALEN and AUFNEHMEN from music, shop and record, so these change
  // together. The play label is SINGEN, so the recorder's texts point to ▶ and the green button
  // instead. The logo is titleBig, a space and titleSmall: CHOR and VOM BAUERNHOF.
  static constexpr BookWords words{
      .language = "de",
      .languageName = "Deutsch",
      .exitTitle = "BEENDEN",
      .exitQuestion = "BIST DU SICHER?",
      .no = "NEIN",
      .yes = "JA",
      .deleteTakesTitle = "DEINE LIEDER",
      .deleteTakesQuestion = "ALLES LÖSCHEN, WAS DU GESUNGEN HAST?",
      .photoSavedTitle = "Super!",
      .photoSavedMessage = "Das Foto ist in deiner Galerie!",
      .photoFailedTitle = "Schade",
      .photoFailedMessage = "Das Foto konnte nicht gespeichert werden.",
      .ok = "OK",
      .bookName = "Chor vom Bauernhof",
      .play = "SINGEN",
      .shop = "MALEN",
      .help = "HILFE",
      .about = "INFO",
      .music = "MUSIK",
      .titleBig = "CHOR",
      .titleSmall = "VOM BAUERNHOF",
      .logo = "CHOR VOM BAUERNHOF",
      .chooserTitle = "CHOR",
      .standard = "KINDERLIED",
      .gospel = "GOSPEL",
      .hipHop = "HIP HOP",
      .rhythmAndBlues = "RHYTHM & BLUES",
      .rock = "ROCK",
      .recorderLine1 = "Tippe auf AUFNEHMEN und sing!",
      .recorderLine2 = "Dann tippe auf ▶ und hör dir zu.",
      .record = "AUFNEHMEN",
      .helpText = {"So geht „Chor vom Bauernhof“",
                   "Wische nach links oder rechts, um umzublättern.",
                   "Tippe auf ein Tier, dann hörst du es rufen.",
                   "Tippe auf MUSIK und wähle die Musik: Kinderlied, Gospel, Hip-Hop, Rhythm and Blues oder Rock.",
                   "Tippe auf MALEN und male den Bauern mit dem Finger an. Schüttle das Tablet, dann ist das Bild "
                   "wieder leer.",
                   "Tippe auf der Rekorder-Seite auf AUFNEHMEN und sing zehn Sekunden lang, dann tippe auf den "
                   "grünen Knopf und hör dir zu."},
      .aboutText = {"Über „Chor vom Bauernhof“",
                    "„Chor vom Bauernhof“ ist ein Bilderbuch zum Mitsingen für die Kleinen: ein fröhliches "
                    "Bauernhoflied in fünf Musikrichtungen, von Kinderlied über Gospel, Hip-Hop und Rhythm and Blues bis Rock.",
                    "Sing mit der Kuh, dem Pferd und dem Schwein, während die Wörter aufleuchten, sobald sie "
                    "gesungen werden. Male den Bauern an, nimm mit der Vogelscheuche deine Stimme auf und sing selbst eine Strophe.",
                    "Was Ihr Kind singt, bleibt auf diesem Gerät und wird nie irgendwohin geschickt.",
                    "Mit Liebe gemacht für kleine Sängerinnen und Sänger und die Großen, die mit ihnen singen."},
      .optionsHeading = "Optionen",
      .optionsNote = {"Auf jeder Seite gibt es Musik und Gesang.", "Blättere selbst um: Wische nach links oder rechts.",
                      "Die Musik, die du wählst, bleibt bis zum nächsten Mal eingestellt."},
  };
  return words;
}

}  // namespace shell
