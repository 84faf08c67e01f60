#pragma once
// The recordings kept in the documents folder: the recorder's free talk and the child's own takes
// of the verses, one per verse page and language. The verse pages record and play the takes, the
// options page deletes them all; none of them ever leaves the device.
#include <string>
#include <string_view>

namespace plan {

inline constexpr const char* kRecorderFile = "page_19.pcm";

// "sing_page_7_es.pcm"
inline std::string singTakeFile(int page, std::string_view language) {
  return "sing_page_" + std::to_string(page) + "_" + std::string(language) + ".pcm";
}

}  // namespace plan
