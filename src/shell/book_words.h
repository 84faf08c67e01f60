#pragma once
// The book's words outside the song, one table per language: what its dialogs say and what its
// pictures with words show. The book reads the dialogs' words; the asset generator draws the
// pictures with the rest. A paragraph list starts with its heading where it has one.
#include <array>
#include <string_view>

namespace shell {

struct BookWords {
  std::string_view language;  // as in plat::kLanguages
  // The language's name in itself, as the options page offers it ("Español").
  std::string_view languageName;

  // The back key's exit dialog.
  std::string_view exitTitle, exitQuestion, no, yes;
  // The options page's dialog before it deletes the child's takes of the verses.
  std::string_view deleteTakesTitle, deleteTakesQuestion;
  // The colouring page's photo alerts.
  std::string_view photoSavedTitle, photoSavedMessage, photoFailedTitle, photoFailedMessage, ok;
  // The book's name: a photo's name starts with it, and it is the browser page's title.
  std::string_view bookName;

  // The navigation labels.
  std::string_view play, shop, help, about, music;
  // The title sign: its big word, its small word, and both on the about page's logo; the word on
  // the chooser's title strip.
  std::string_view titleBig, titleSmall, logo, chooserTitle;
  // The chooser's genre names.
  std::string_view standard, gospel, hipHop, rhythmAndBlues, rock;
  // The recorder: its two lines of help and the Record button's word.
  std::string_view recorderLine1, recorderLine2, record;
  // The help board (heading first), the about board (heading first), the options page's heading
  // and its note.
  std::array<std::string_view, 6> helpText;
  std::array<std::string_view, 5> aboutText;
  std::string_view optionsHeading;
  std::array<std::string_view, 3> optionsNote;
};

// One table per language (book_words.cpp, book_words_es.cpp, ...).
const BookWords& englishWords();
const BookWords& spanishWords();
const BookWords& frenchWords();
const BookWords& germanWords();

// A language's words; English for a language without a table.
const BookWords& wordsFor(std::string_view language);

}  // namespace shell
