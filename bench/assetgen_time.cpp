// Times a full run of the asset generator into an empty folder, then an up-to-date rerun, and
// prints the figures with the size of what it wrote. The book's budget: under a minute on two cores.
//   bench_assetgen_time [GENERATOR]   (default: the generator of this build tree)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

double run(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench: '%s' failed\n", command.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uintmax_t bytesUnder(const fs::path& dir) {
  uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  // The build tree holds the generated assets in assets/ and the generator in tools/assetgen/.
  const std::string generator =
      argc > 1 ? argv[1] : (fs::path(FARM_ASSETS_DIR).parent_path() / "tools/assetgen/farmchorus-assets").string();
  const fs::path out = fs::temp_directory_path() / ("farm_assets_bench_" + std::to_string(getpid()));
  fs::remove_all(out);
  const std::string command = "'" + generator + "' '" + out.string() + "' > /dev/null";
  const double full = run(command);
  const double again = run(command);
  std::printf("full generation: %.2f s\nup-to-date rerun: %.2f s\n", full, again);
  for (const char* folder : {"images", "sprites", "audio"})
    if (fs::exists(out / folder)) std::printf("%s: %.1f MB\n", folder, bytesUnder(out / folder) / 1e6);
  fs::remove_all(out);
  return 0;
}
