#pragma once
// Eyes, smiles and cheeks shared by the animals, the farmers and the scarecrow.
#include "images/paint.h"

namespace assetgen {

// A round cartoon eye of radius r; blink 1 draws it shut as a curved lash line.
void eye(cairo_t* cr, double cx, double cy, double r, double blink, double lookX = 0);
// A smile w wide; open > 0 opens the mouth (singing) to that share of its width.
void smile(cairo_t* cr, double cx, double cy, double w, double open, double line);
// A soft rosy cheek.
void cheek(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen
