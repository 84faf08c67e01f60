// Times a full run of the asset generator into a fresh folder and prints what it wrote.
// Target: the whole book, every language, in under a minute on two cores (taskset -c 0,1).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main() {
  const fs::path out = fs::temp_directory_path() / "farm_assetgen_bench";
  fs::remove_all(out);
  const std::string command = std::string("\"") + FARM_ASSETGEN + "\" \"" + out.string() + "\" > /dev/null";
  const auto start = std::chrono::steady_clock::now();
  const int rc = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (rc != 0) {
    std::fprintf(stderr, "generator failed (%d)\n", rc);
    return 1;
  }
  // The shared and English files, then each other language's own ("es/audio" ...).
  for (const char* folder : {"images", "sprites", "audio", "es/images", "es/audio", "fr/images", "fr/audio",
                             "de/images", "de/audio"}) {
    std::uintmax_t bytes = 0, files = 0;
    if (fs::exists(out / folder))
      for (const auto& e : fs::recursive_directory_iterator(out / folder))
        if (e.is_regular_file()) bytes += e.file_size(), ++files;
    std::printf("%-9s %4ju files %10ju bytes\n", folder, files, bytes);
  }
  std::printf("full generation: %.2f s (target < 60 s on two cores)\n", seconds);
  const auto again = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return 1;
  std::printf("second run (all up to date): %.3f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count());
  fs::remove_all(out);
  return 0;
}
