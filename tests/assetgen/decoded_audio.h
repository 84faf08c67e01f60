#pragma once
// Reads back what the generator wrote: MP3 through libmpg123 (which honours the LAME tag, as the
// app's decoder does), WAV by its header. Mono float samples; empty when the file does not decode.
#include <filesystem>
#include <vector>

namespace testaudio {

struct Decoded {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // first channel
};

Decoded decodeFile(const std::filesystem::path& path);

// Onsets (ms) of sound after at least 15 ms of quiet: the first sample above `threshold` each time.
std::vector<double> onsetsMs(const std::vector<float>& s, long rate, float threshold = 0.004f);

}  // namespace testaudio
