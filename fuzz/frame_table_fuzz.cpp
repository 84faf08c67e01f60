// Feeds arbitrary bytes to the frame-table reader. A table it accepts must be safe to cut a sheet
// with: every region inside the sheet and inside its untrimmed frame, every index entry a frame.
#include "farm/frame_table.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto table = farm::parseFrameTable(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!table) {
    if (error.empty()) std::abort();  // a rejection always says why
    return 0;
  }
  for (const auto& f : table->frames) {
    const bool inSheet = f.x >= 0 && f.y >= 0 && f.width > 0 && f.height > 0 &&
                         static_cast<long long>(f.x) + f.width <= table->sheetContentWidth &&
                         static_cast<long long>(f.y) + f.height <= table->sheetContentHeight;
    const bool inFrame = !f.trimmed || (static_cast<long long>(f.sourceX) + f.width <= f.sourceWidth &&
                                        static_cast<long long>(f.sourceY) + f.height <= f.sourceHeight);
    if (!inSheet || !inFrame) std::abort();
  }
  for (const auto& [name, n] : table->frameIndex)
    if (n < 1 || n > static_cast<int>(table->frames.size())) std::abort();
  return 0;
}
