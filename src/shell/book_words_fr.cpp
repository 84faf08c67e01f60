// The book's words in French.
#include "shell/book_words.h"

namespace shell {

const BookWords& frenchWords() {
  static constexpr BookWords words{
      .language = "fr",
      .exitTitle = "QUITTER",
      .exitQuestion = "TU ES SÛR ?",
      .no = "NON",
      .yes = "OUI",
      .photoSavedTitle = "Bravo !",
      .photoSavedMessage = "La photo est dans ta galerie !",
      .photoFailedTitle = "Désolé",
      .photoFailedMessage = "La photo n'a pas pu être enregistrée.",
      .ok = "OK",
      .play = "JOUER",
      .shop = "BOUTIQUE",
      .help = "AIDE",
      .about = "INFOS",
      .music = "MUSIQUE",
      .titleBig = "CHORALE",
      .titleSmall = "DE LA FERME",
      .logo = "CHORALE DE LA FERME",
      .chooserTitle = "CHORALE",
      .standard = "CLASSIQUE",
      .gospel = "GOSPEL",
      .hipHop = "HIP HOP",
      .rhythmAndBlues = "RHYTHM & BLUES",
      .rock = "ROCK",
      .recorderLine1 = "Touche ENREGISTRER et chante !",
      .recorderLine2 = "Puis touche le bouton vert pour t'écouter.",
      .record = "ENREGISTRER",
      .helpText = {"Comment utiliser Chorale de la ferme",
                   "Glisse à gauche ou à droite pour tourner la page.",
                   "Touche un animal pour entendre son cri.",
                   "Touche MUSIQUE pour choisir le genre de musique : classique, gospel, hip hop, rhythm and blues "
                   "ou rock.",
                   "Touche BOUTIQUE pour colorier le fermier avec ton doigt. Secoue l'appareil pour effacer le "
                   "dessin.",
                   "Sur la page de l'enregistreur, touche ENREGISTRER et chante pendant dix secondes, puis touche "
                   "le bouton vert pour t'écouter."},
      .aboutText = {"À propos de Chorale de la ferme",
                    "Chorale de la ferme est un livre d'images à chanter pour les tout-petits : une joyeuse chanson "
                    "de la ferme en cinq genres de musique, classique, gospel, hip hop, rhythm and blues et rock.",
                    "Chante avec la vache, le cheval et le cochon pendant que les mots s'allument au fil de la "
                    "chanson. Colorie le fermier et enregistre ta propre voix avec l'épouvantail.",
                    "Fait avec amour pour les petits chanteurs et les grands qui chantent avec eux."},
      .optionsHeading = "Options",
      .optionsNote = {"La musique et le chant jouent sur chaque page.",
                      "Tourne les pages toi-même : glisse à gauche ou à droite.",
                      "La musique choisie est gardée pour la prochaine fois."},
  };
  return words;
}

}  // namespace shell
