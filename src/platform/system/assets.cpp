/*
 * Turns the asset names that pages use into full paths, probing the disk at each call. The screen
 * decides once, in `configure`, whether `image` tries "@2" names, and it falls back to `file`, as
 * `sound` starts from it. Paths are not cached, so a change of language counts from the next
 * lookup. With an empty language only the shared files are looked at.
 */
#include "platform/system/assets.h"

#include "platform/audio/sound_length.h"
#include "platform/core/log.h"
#include "platform/system/files.h"
#include "platform/system/language.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace plat {

// The order of the tests matters at 1024 pixels: an iPad of that height gets 0.5, another device
// 0.4, and anything taller gets nothing, an iPad included.
std::optional<double> hiResThreshold(const std::string& model, int portraitHeightPx) {
  if (model.rfind("iPad", 0) == 0 && portraitHeightPx == 1024) return 0.5;
  if (portraitHeightPx > 1024) return std::nullopt;
  return 0.4;
}

std::string variantName(const std::string& assetPath) {
  const auto slash = assetPath.find_last_of('/');
  const auto dot = assetPath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return assetPath + "@2";
  return assetPath.substr(0, dot) + "@2" + assetPath.substr(dot);
}

std::string sharedCopyOf(const std::string& file) {
  const std::filesystem::path p(file);
  std::vector<std::filesystem::path> parts(p.begin(), p.end());
  if (parts.size() < 2) return {};
  // The language's folder is the last one named for a language: the book's own folders never are.
  for (std::size_t i = parts.size() - 1; i-- > 0;) {
    // The countdown starts at the part before the last, so the file's own name is never taken for
    // a language.
    const std::string name = parts[i].string();
    if (!isBookLanguage(name) || name == kFallbackLanguage) continue;
    std::filesystem::path shared;
    for (std::size_t j = 0; j < parts.size(); ++j)
      if (j != i) shared /= parts[j];
    return fileExists(shared.string()) ? shared.string() : std::string();
  }
  return {};
}

Assets::Assets(std::string root, std::string language) : root_(std::move(root)) { setLanguage(std::move(language)); }

void Assets::setLanguage(std::string language) {
  language_ = std::move(language);
  std::error_code ec;
  // Only a log line depends on this test: the language stays set, and lookups still try its folder
  // first.
  if (!language_.empty() && language_ != kFallbackLanguage && !std::filesystem::is_directory(root_ + "/" + language_, ec))
    log("assets: no folder " + language_ + "/ for the book's language; its pictures and verses are the English ones");
}

void Assets::configure(const std::string& model, int screenW, int screenH, double canvasW, double canvasH) {
  const int portraitHeight = std::max(screenW, screenH);
  const int landscapeW = std::max(screenW, screenH), landscapeH = std::min(screenW, screenH);
  // The tighter side decides. On a canvas of 2000 by 1500, a screen of 1000 by 600 gives min(0.5,
  // 0.4) = 0.4, which just reaches a threshold of 0.4.
  const double ratio = std::min(landscapeW / canvasW, landscapeH / canvasH);
  const auto t = hiResThreshold(model, portraitHeight);
  hiRes_ = t && ratio >= *t;
}

std::string Assets::existing(const std::string& assetPath) const {
  if (!language_.empty()) {
    const std::string own = root_ + "/" + language_ + "/" + assetPath;
    if (fileExists(own)) return own;
  }
  const std::string shared = root_ + "/" + assetPath;
  return fileExists(shared) ? shared : "";
}

std::string Assets::image(const std::string& assetPath) const {
  if (hiRes_) {
    // A language's own picture without a variant still beats the shared variant: its words.
    if (!language_.empty()) {
      const std::string own = root_ + "/" + language_ + "/" + variantName(assetPath);
      if (fileExists(own)) return own;
      if (fileExists(root_ + "/" + language_ + "/" + assetPath)) return file(assetPath);
    }
    const std::string v = root_ + "/" + variantName(assetPath);
    if (fileExists(v)) return v;
  }
  return file(assetPath);
}

std::string Assets::file(const std::string& assetPath) const {
  std::string p = existing(assetPath);
  // `insert` reports true only for a name not yet in the set, which limits the log to one line per
  // name, even after a change of language.
  if (p.empty() && reported_.insert(assetPath).second) log("assets: missing file " + assetPath);
  return p;
}

std::string Assets::sound(const std::string& assetPath) const {
  const std::string p = file(assetPath);
  const std::string shared = root_ + "/" + assetPath;
  // A language's copy is only measured when there is a shared file to take its place; without one
  // it is returned as it is, damaged or not.
  if (p.empty() || p == shared || !fileExists(shared)) return p;
  const auto bytes = readFile(p);
  const auto held = bytes ? heldShare(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())
                          : std::nullopt;
  if (held && *held >= kWholeSound) return p;
  // The key is the full path here, not the asset name as in `file`, so copies of one sound in two
  // languages are each logged.
  if (reported_.insert(p).second) {
    const std::string why = held ? "holds " + std::to_string(std::lround(*held * 100)) + "% of the sound its header declares"
                                 : "is no sound that can be read";
    log("assets: " + p + " " + why + "; the shared " + shared + " plays in its place");
  }
  return shared;
}

}  // namespace plat
