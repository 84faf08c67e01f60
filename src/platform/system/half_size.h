#pragma once
// Half-size copies of the book's pictures: "<root>/images/a.png" has its copy at
// "<root>/half/images/a.png". A renderer that shows a picture at half its size or less reads the
// copy instead of the full file: the same texture from a quarter of the pixels.
#include <filesystem>
#include <string>

namespace plat {

inline std::string halfSizeVariant(const std::string& file) {
  const std::filesystem::path p(file);
  return (p.parent_path().parent_path() / "half" / p.parent_path().filename() / p.filename()).string();
}

}  // namespace plat
