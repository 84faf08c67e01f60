// The book's words in French.
#include "shell/book_words.h"

namespace shell {

// Gives the French edition from a single constant table. The book's name occurs in several fields,
// with nothing deriving one from another: `.titleBig` and `.titleSmall` together read the same as
// `.logo`, and `.bookName` returns in the headings of the help and about texts. A new name has to
// be entered in all of them.
const BookWords& frenchWords() {
  static constexpr BookWords words{
      .language = "fr",
      .languageName = "Français",
      .exitTitle = "QUITTER",
      .exitQuestion = "TU ES SÛR ?",
      .no = "NON",
      .yes = "OUI",
      .deleteTakesTitle = "TES CHANSONS",
      .deleteTakesQuestion = "EFFACER TOUT CE QUE TU AS CHANTÉ\u202F?",
      .photoSavedTitle = "Bravo !",
      .photoSavedMessage = "La photo est dans ta galerie !",
      .photoFailedTitle = "Désolé",
      .photoFailedMessage = "La photo n'a pas pu être enregistrée.",
      .ok = "OK",
      .bookName = "Chorale de la ferme",
      .play = "CHANTE",
      .shop = "DESSIN",
      .help = "AIDE",
      .about = "INFOS",
      .music = "MUSIQUE",
      .titleBig = "CHORALE",
      .titleSmall = "DE LA FERME",
      .logo = "CHORALE DE LA FERME",
      .chooserTitle = "CHORALE",
      .standard = "COMPTINE",
      .gospel = "GOSPEL",
      .hipHop = "HIP-HOP",
      .rhythmAndBlues = "RHYTHM & BLUES",
      .rock = "ROCK",
      .recorderLine1 = "Touche ENREGISTRE et chante\u202F!",
      .recorderLine2 = "Puis touche ▶ pour t'écouter.",
      .record = "ENREGISTRE",
      .helpText = {"Comment utiliser Chorale de la ferme",
                   "Glisse à gauche ou à droite pour tourner la page.",
                   "Touche un animal pour entendre son cri.",
                   "Touche MUSIQUE pour choisir la musique\u202F: comptine, gospel, hip-hop, rhythm and blues ou "
                   "rock.",
                   "Touche DESSIN et colorie le fermier avec ton doigt. Secoue la tablette pour effacer le "
                   "dessin.",
                   "Sur la page de l'enregistreur, touche ENREGISTRE et chante pendant dix secondes, puis touche "
                   "le bouton vert pour t'écouter."},
      .aboutText = {"À propos de Chorale de la ferme",
                    "Chorale de la ferme est un livre d'images à chanter avec les tout-petits. Une joyeuse chanson "
                    "de la ferme sur cinq musiques\u202F: comptine, gospel, hip-hop, rhythm and blues et rock.",
                    "Chante avec la vache, le cheval et le cochon\u202F: les mots s'allument au fil de la "
                    "chanson. Colorie le fermier, enregistre ta voix avec l'épouvantail et chante toi-même un couplet.",
                    "Ce que chante votre enfant reste sur cet appareil\u202F: rien n'est jamais envoyé ailleurs.",
                    "Fait avec amour pour les petits chanteurs et les grands qui chantent avec eux."},
      .optionsHeading = "Options",
      .optionsNote = {"La musique et les chansons accompagnent chaque page.",
                      "Tourne les pages toi-même\u202F: glisse à gauche ou à droite.",
                      "La musique choisie est gardée pour la prochaine fois."},
  };
  // Every call returns the same object, so two results can be compared by address as well as by
  // content.
  return words;
}

}  // namespace shell
