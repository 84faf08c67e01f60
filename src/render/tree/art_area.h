#pragma once
// The part of the output the display tree shows on: the canvas, widened to the shown page's
// backdrop where that picture reaches beyond the canvas into the frame. Whatever else lies beyond
// the canvas (a cloud drifting off, the fringe of a picture a little wider than the canvas, a
// page sliding in) stays hidden under the frame colour.
#include "render/tree/canvas_fit.h"
#include "render/tree/opaque_cover.h"
#include "platform/display/object.h"

#include <SDL.h>

namespace render {

// The backdrop is the largest opaque picture at full alpha, among the stage's children and two
// levels of groups down, that covers the whole canvas. Without margins: the whole output.
SDL_Rect artArea(const plat::Group& stage, const CanvasFit& fit, const OpaqueCover& cover,
                 const plat::Group* comingIn);

// Paints the frame colour over what of the output lies outside `art`.
void paintOutside(SDL_Renderer* renderer, const CanvasFit& fit, const SDL_Rect& art);

}  // namespace render
