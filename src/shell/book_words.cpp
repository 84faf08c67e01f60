/*
 * Holds the English words as a constant table and picks the table that belongs to a language code.
 * wordsFor goes through the four languages' tables and compares the code each table carries
 * itself, so the language field is the key it is found by. When no table matches, the English one
 * is returned, so the back key's dialog has words whatever language the engine reports. Callers
 * get a reference to a constant, not a copy.
 */
#include "shell/book_words.h"

namespace shell {

const BookWords& englishWords() {
  // The help texts quote the labels: MUSIC, SHOP, RECORD and PLAY must stay spelled as in music,
  // shop, record and play, or the help names buttons the pictures don't show.
  static constexpr BookWords words{
      .language = "en",
      .languageName = "English",
      .exitTitle = "EXIT",
      .exitQuestion = "ARE YOU SURE?",
      .no = "NO",
      .yes = "YES",
      .deleteTakesTitle = "YOUR SONGS",
      .deleteTakesQuestion = "DELETE EVERY SONG YOU SANG?",
      .photoSavedTitle = "Success",
      .photoSavedMessage = "Photo Saved to your Library!",
      .photoFailedTitle = "Sorry",
      .photoFailedMessage = "The photo could not be saved.",
      .ok = "OK",
      .bookName = "Farm Chorus",
      .play = "PLAY",
      .shop = "SHOP",
      .help = "HELP",
      .about = "ABOUT",
      .music = "MUSIC",
      .titleBig = "FARM",
      .titleSmall = "CHORUS",
      .logo = "FARM CHORUS",
      .chooserTitle = "CHORUS",
      .standard = "STANDARD",
      .gospel = "GOSPEL",
      .hipHop = "HIP HOP",
      .rhythmAndBlues = "RHYTHM & BLUES",
      .rock = "ROCK",
      .recorderLine1 = "Tap RECORD and sing!",
      .recorderLine2 = "Then tap PLAY to hear yourself.",
      .record = "RECORD",
      .helpText = {"How to use Farm Chorus",
                   "Swipe left or right to turn the page.",
                   "Tap an animal to hear its call.",
                   "Tap MUSIC to choose the kind of music: standard, gospel, hip hop, rhythm and blues or rock.",
                   "Tap SHOP to colour in the farmer with your finger. Shake the device to clear the picture.",
                   "On the recorder page, tap RECORD and sing for ten seconds, then tap PLAY to hear yourself."},
      .aboutText = {"About Farm Chorus",
                    "Farm Chorus is a sing-along picture book for little ones: one happy farm song in five kinds "
                    "of music, standard, gospel, hip hop, rhythm and blues and rock.",
                    "Sing along with the cow, the horse and the pig while the words light up as they are sung. "
                    "Colour in the farmer, record your own voice with the scarecrow, and sing a verse yourself.",
                    "Your child's singing stays on this device: it is never sent anywhere.",
                    "Made with love for small singers and the grown-ups who sing with them."},
      .optionsHeading = "Options",
      .optionsNote = {"Music and singing play on every page.", "Turn the pages yourself: swipe left or right.",
                      "The music you choose is remembered for next time."},
  };
  return words;
}

const BookWords& wordsFor(std::string_view language) {
  // A new language needs its function in this list, or its table is never found. Codes must match
  // exactly: "de" finds the German table, while "DE" or "de-AT" falls through to English.
  for (const BookWords* w : {&englishWords(), &spanishWords(), &frenchWords(), &germanWords()})
    if (w->language == language) return *w;
  return englishWords();
}

}  // namespace shell
