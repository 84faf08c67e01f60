#pragma once
// The book in a desktop window: SDL window and renderer, SDL_mixer sound, audio capture, the
// pictures folder, and the main loop that feeds input to the engine and draws its stage.
#include "platform/engine.h"

#include <functional>
#include <memory>
#include <string>

namespace desktop {

struct DesktopOptions {
  plat::EngineConfig engine;  // screen size and model are set from the real window
  int windowW = 0, windowH = 0;  // 0 = full screen
  std::string photosDir;  // where captures go; empty = the user's pictures folder/Farm Chorus
  std::string traceFile;  // event trace, one JSON object a line; empty = none
};

// SDL's per-user folder for "Farm Chorus" (made when missing); "." when there is none.
std::string defaultDocumentsDir();
// `buildAssets` when that folder exists, else the installed share/farmchorus/assets beside the
// binary's folder, else `buildAssets`.
std::string defaultAssetsDir(const std::string& buildAssets);

// Builds the devices and the engine, calls startBook(engine) once, then runs frames until the
// window closes or the engine asks to quit. What startBook returns is dropped before the engine,
// so the book never outlives the services it uses. Returns the process exit code.
using StartBook = std::function<std::shared_ptr<void>(plat::Engine&)>;
int runDesktop(const DesktopOptions& options, const StartBook& startBook);

}  // namespace desktop
