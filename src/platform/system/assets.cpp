/*
 * Resolves asset names to paths of files that exist under the root. configure() decides whether
 * the screen calls for variants; image() and file() then try the candidates in order and return
 * the first one on disk. Lookups that find nothing end in file(), which logs the name. Until
 * configure() is called, plain images are used.
 */
#include "platform/system/assets.h"

#include "platform/core/log.h"
#include "platform/system/files.h"
#include "platform/system/language.h"

#include <algorithm>
#include <filesystem>

namespace plat {

std::optional<double> hiResThreshold(const std::string& model, int portraitHeightPx) {
  // Tested first, since a height of exactly 1024 would otherwise get the general 0.4.
  if (model.rfind("iPad", 0) == 0 && portraitHeightPx == 1024) return 0.5;
  if (portraitHeightPx > 1024) return std::nullopt;
  return 0.4;
}

std::string variantName(const std::string& assetPath) {
  const auto slash = assetPath.find_last_of('/');
  const auto dot = assetPath.find_last_of('.');
  // A dot before the last slash belongs to a folder, not an extension: "a.b/pic" gives
  // "a.b/pic@2".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return assetPath + "@2";
  return assetPath.substr(0, dot) + "@2" + assetPath.substr(dot);
}

Assets::Assets(std::string root, std::string language) : root_(std::move(root)), language_(std::move(language)) {
  std::error_code ec;
  if (!language_.empty() && language_ != kFallbackLanguage && !std::filesystem::is_directory(root_ + "/" + language_, ec))
    log("assets: no folder " + language_ + "/ for the book's language; its pictures and verses are the English ones");
}

void Assets::configure(const std::string& model, int screenW, int screenH, double canvasW, double canvasH) {
  const int portraitHeight = std::max(screenW, screenH);
  const int landscapeW = std::max(screenW, screenH), landscapeH = std::min(screenW, screenH);
  // The tighter side decides. On a 2048 by 1536 canvas, a 960 by 640 screen gives min(0.469,
  // 0.417) = 0.417, which reaches the threshold of 0.4.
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
  // insert() tells whether the name is new, so repeated lookups of a missing file add no more log
  // lines.
  if (p.empty() && reported_.insert(assetPath).second) log("assets: missing file " + assetPath);
  return p;
}

}  // namespace plat
