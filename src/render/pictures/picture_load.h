#pragma once
// Reading picture files into surfaces, with the declared size checked first: decoding allocates
// the whole declared picture up front, so a 100-byte PNG claiming 20000 x 20000 pixels would
// otherwise take gigabytes.
#include <SDL.h>

#include <string>

namespace render {

// The largest picture read: a few times the 2048 x 1536 canvas (its "@2" size, doubled), far
// above any picture of the book.
inline constexpr long kMaxPicturePixels = 8L * 2048 * 1536;
inline constexpr int kMaxPictureSide = 8192;

// The decoded picture (the caller frees it), or nullptr when it cannot be read or its header
// declares more than the limits (one console line per file); the renderer then draws a placeholder.
SDL_Surface* loadPicture(const std::string& file);

// For a language's own picture that could not be read: the shared one to read in its place (one
// console line per file), or empty when there is none.
std::string sharedPictureFor(const std::string& file);

}  // namespace render
