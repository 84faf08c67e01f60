#pragma once
// Destroying render-target textures so that the GL driver frees them. SDL's OpenGL renderers draw
// into a texture through a framebuffer object they keep per texture size, and never detach a
// texture from it when it is destroyed; the GL keeps a texture alive while a framebuffer holds it,
// so each size ever drawn into kept its last texture's pixels (tens of MB over a tour of the book,
// growing with every new layer size). Also handing drawing into targets to the driver early.
#include <SDL.h>

namespace render {

// Detaches `target` from the framebuffer that draws into it (OpenGL renderers), then destroys it.
// The current target and its clip rectangle stay as they were. Null does nothing.
void destroyRenderTarget(SDL_Renderer* renderer, SDL_Texture* target);

// Hands what has been drawn to the GL driver now (OpenGL renderers), so that a software GL draws
// it while the frame waits for its due time. Drawing into targets in a frame that presents
// nothing (layers built ahead) is otherwise held until the next frame that presents, and costs
// that frame its time.
void flushDrawing(SDL_Renderer* renderer);

}  // namespace render
