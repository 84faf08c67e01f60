#pragma once
// Controls that ask to be tapped: the navigation bar with its icons and labels, the paint and
// brush buttons of the colouring page, the camera, and the recorder's Record and Play buttons.
// Each fills the w x h picture it is drawn into.
#include "images/paint.h"

#include <string_view>

namespace assetgen {

// The wooden bar under the buttons; `shift` maps canvas x to the bar picture's x.
void drawNavBar(cairo_t* cr, double w, double h, double shift);

enum class NavIcon { Play, Music, Help, About, Shop };
void drawNavIcon(cairo_t* cr, double w, double h, NavIcon icon);

// A label on a pill of its button's colour: PLAY, SHOP, HELP, ABOUT, MUSIC.
// `english`: the English label in its place (LabelStyle::english).
void drawNavLabel(cairo_t* cr, double w, double h, std::string_view text, NavIcon button, std::string_view english);

void drawPaintButton(cairo_t* cr, double w, double h, Rgb paint);
// A brush-size button: a dot of the given share of the button's size.
void drawBrushButton(cairo_t* cr, double w, double h, double dot);
void drawCameraButton(cairo_t* cr, double w, double h);
// The Record button: a microphone and the word.
void drawRecordButton(cairo_t* cr, double w, double h, std::string_view word, std::string_view english);
void drawPlayButton(cairo_t* cr, double w, double h);
// The verse pages' sing-yourself button: a microphone on a round button, lit red while it records.
void drawSingButton(cairo_t* cr, double w, double h, bool recording);
// The options page's delete-the-takes button: a microphone struck through.
void drawDeleteTakesButton(cairo_t* cr, double w, double h);
// Play-mine: a play triangle with a small microphone at its foot.
void drawSingMineButton(cairo_t* cr, double w, double h);

}  // namespace assetgen
