/*
 * Output goes to a sibling ".part" file that is then renamed over the target, so a failed write
 * leaves any earlier file in place.
 */
#include "output/output_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace assetgen {
namespace fs = std::filesystem;

fs::path tempFor(const fs::path& file) { return fs::path(file.string() + ".part"); }

bool replaceWith(const fs::path& temp, const fs::path& file) {
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
    // Comes after the message because it overwrites ec.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool writeReplacing(const fs::path& file, std::string_view bytes) {
  const fs::path temp = tempFor(file);
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out buffered write errors; a stream that never opened also fails here.
    if (!out.flush()) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  return replaceWith(temp, file);
}

bool upToDate(const fs::path& file) {
  std::error_code ec;
  const auto made = fs::last_write_time(file, ec);
  if (ec) return false;
  const auto tool = fs::last_write_time("/proc/self/exe", ec);
  // Equal times count as stale, as does an unreadable generator time, so doubt leads to a rewrite.
  return !ec && made > tool;
}

}  // namespace assetgen
