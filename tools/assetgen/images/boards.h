#pragma once
// Wooden boards and the words on them: the title sign and its two words, the options sign, the
// message board, the recorder panel, the genre panels, the speech panel, the colouring paper
// and the book's logo. Each fills the w x h picture it is drawn into.
#include "images/paint.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace assetgen {

// A board of planks with grain and nails.
void plankBoard(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed);

void drawTitleSign(cairo_t* cr, double w, double h);
// Chunky letters, each its own colour, bouncing a little: "FARM", "CHORUS".
void drawTitleWord(cairo_t* cr, double w, double h, std::string_view word, std::string_view english);
// The title fragment along the top edge of the chooser: the word on a small plank.
void drawTitleStrip(cairo_t* cr, double w, double h, std::string_view word, std::string_view english);

void drawOptionsSign(cairo_t* cr, double w, double h);
// The options page's language signpost: its post, a plank with a language's name, and the glow
// behind the plank of the book's language.
void drawSignpostPost(cairo_t* cr, double w, double h);
void drawLanguagePlank(cairo_t* cr, double w, double h, std::string_view name);
void drawChosenGlow(cairo_t* cr, double w, double h);
void drawMessageBoard(cairo_t* cr, double w, double h);
// The recorder panel's two lines of help, under the reels.
struct RecorderWords {
  std::string line1, line2;
  std::string english1, english2;  // the English lines in their place (LabelStyle::english)
};
void drawRecorderPanel(cairo_t* cr, double w, double h, const RecorderWords& words);
void drawSpeechPanel(cairo_t* cr, double w, double h);
void drawColouringPaper(cairo_t* cr, double w, double h);
// The book's logo: notes over a ribbon that carries the title.
void drawLogo(cairo_t* cr, double w, double h, std::string_view title, std::string_view english);

enum class Genre { Standard, Gospel, HipHop, RhythmBlues, Rock };
void drawGenrePanel(cairo_t* cr, double w, double h, Genre genre);
// A genre's name as it sits on its panel's name plate.
void drawGenreName(cairo_t* cr, double w, double h, std::string_view name, std::string_view english);

}  // namespace assetgen
