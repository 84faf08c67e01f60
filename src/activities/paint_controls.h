#pragma once
// What each paint control sets; a colour control leaves the brush alone and a size control the
// colour.
#include <array>
#include <optional>

namespace activities {

struct PaintControl {
  const char* key;
  std::optional<std::array<int, 3>> color;
  std::optional<double> width;  // brush controls also set the opacity to 1
};

inline constexpr PaintControl kPaintControls[] = {
    {"butBlue", std::array<int, 3>{31, 85, 145}, std::nullopt},
    {"butBrown", std::array<int, 3>{117, 76, 36}, std::nullopt},
    {"butOrange", std::array<int, 3>{240, 189, 66}, std::nullopt},
    {"butRed", std::array<int, 3>{237, 28, 36}, std::nullopt},
    {"butGreen", std::array<int, 3>{89, 133, 39}, std::nullopt},
    {"butMedium", std::nullopt, 15.0},
    {"butLarge", std::nullopt, 25.0},
};

// The controls the photo leaves out.
inline constexpr const char* kPhotoHidden[] = {"butCamera", "butBlue",  "butBrown",  "butOrange",
                                               "butRed",    "butGreen", "butLarge", "butMedium"};

}  // namespace activities
