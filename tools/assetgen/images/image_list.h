#pragma once
// The pictures of the images folder are the book's own table.
#include "framework/picture_table.h"

namespace assetgen {

using ImageEntry = book::Picture;
inline constexpr const auto& kImages = book::kPictures;

}  // namespace assetgen
