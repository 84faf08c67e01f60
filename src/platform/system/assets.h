#pragma once
// Finds asset files by the names pages use, with the "@2" variant for dense screens and the
// book language's own copy ("<root>/es/images/a.png" before "<root>/images/a.png").
#include "platform/display/canvas.h"

#include <optional>
#include <set>
#include <string>

namespace plat {

// Screen pixels per canvas unit at which "@2" images are used, by device; nothing = never.
std::optional<double> hiResThreshold(const std::string& model, int portraitHeightPx);
// "images/a.png" -> "images/a@2.png": the suffix goes before the extension.
std::string variantName(const std::string& assetPath);

// The shared (English) file in place of a language's own copy, by its path: "<root>/es/images/a.png"
// -> "<root>/images/a.png" (and "<root>/es/half/images/a.png" -> "<root>/half/images/a.png"),
// when that file is there; empty for any other file. For a copy that turns out to be damaged.
std::string sharedCopyOf(const std::string& file);

class Assets {
 public:
  // A language other than English whose folder is missing is logged: its own files fall back
  // to the English ones.
  explicit Assets(std::string root, std::string language = {});
  const std::string& root() const { return root_; }
  const std::string& language() const { return language_; }
  // Looks in another language's folder from now on (logged as the constructor does).
  void setLanguage(std::string language);
  // Screen size in pixels (either orientation) and the device's model name.
  void configure(const std::string& model, int screenW, int screenH, double canvasW = kCanvasWidth, double canvasH = kCanvasHeight);
  bool useHiRes() const { return hiRes_; }
  // Full path of an image: the language's copy before the shared one, and of each its "@2"
  // variant when chosen and present; empty when the file is missing (logged once per name).
  std::string image(const std::string& assetPath) const;
  // Full path of any other asset (sounds, frame tables), the language's copy first; empty when
  // missing (logged once).
  std::string file(const std::string& assetPath) const;
  // Full path of a sound, as `file`; but a language's copy that is no sound these headers can
  // read, or holds far less than they declare (cut short), gives way to the shared one (logged
  // once).
  std::string sound(const std::string& assetPath) const;
  // What a language's sound must hold of its declared length to count as whole.
  static constexpr double kWholeSound = 0.9;

 private:
  // The first of the language's and the shared copy of `assetPath` that exists, or empty.
  std::string existing(const std::string& assetPath) const;
  std::string root_;
  std::string language_;
  bool hiRes_ = false;
  mutable std::set<std::string> reported_;
};

}  // namespace plat
