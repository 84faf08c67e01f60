#pragma once

namespace plat {

// Colour with components 0..1.
struct Color {
  double r = 1, g = 1, b = 1;
  static Color rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
  bool operator==(const Color&) const = default;
};

}  // namespace plat
