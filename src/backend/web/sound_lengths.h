#pragma once
// Sound lengths for the automation mode in a browser, which has no decoder of its own: the table
// the native build measured (tools/soundlengths), and WAV files (recordings) from their headers,
// counted as the desktop mixer would hold them (44.1 kHz).
#include <map>
#include <optional>
#include <string>

namespace web {

class SoundLengths {
 public:
  // Reads the table; a missing or unreadable one is a console line, and lengths come only from
  // WAV headers then.
  SoundLengths(const std::string& tableFile, std::string assetsDir);
  std::optional<double> operator()(const std::string& file) const;

 private:
  std::string assetsDir_;
  std::map<std::string, double> table_;  // keyed by the path under the assets folder
};

}  // namespace web
