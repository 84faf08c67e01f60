// farmchorus-sound-lengths ASSETS_DIR: the decoded length of every sound under ASSETS_DIR/audio
// and each language's ASSETS_DIR/<language>/audio, measured as the headless book measures it, as
// one JSON object {"audio/…": ms, "es/audio/…": ms}. The browser
// build has no decoder of its own for automation and reads this table instead.
#include "backend/desktop/decode.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: farmchorus-sound-lengths ASSETS_DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  std::error_code ec;
  if (!fs::is_directory(root / "audio", ec)) {
    std::cerr << "error: no audio folder in " << root << "\n";
    return 1;
  }
  nlohmann::json out = nlohmann::json::object();
  const auto inAudioFolder = [](const fs::path& relative) {
    for (const auto& part : relative.parent_path())
      if (part == "audio") return true;
    return false;
  };
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || !inAudioFolder(fs::relative(e.path(), root))) continue;
    if (const auto ms = desktop::decodedDurationMs(e.path().string()))
      out[fs::relative(e.path(), root).generic_string()] = *ms;
  }
  std::cout << out.dump(1) << "\n";
  return 0;
}
