#pragma once
// The book's virtual canvas: every position and size in the display tree is in its units, and
// one uniform scale fits it to the screen.
namespace plat {

inline constexpr double kCanvasWidth = 2048, kCanvasHeight = 1536;

}  // namespace plat
