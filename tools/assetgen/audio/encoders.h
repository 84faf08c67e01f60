#pragma once
// Writing finished sounds. Each file is written beside its final name and renamed into place,
// so an interrupted run never leaves a half-written file that a later run would take as done.
#include "audio/pcm.h"

#include <filesystem>

namespace assetgen::audio {

// Mono MP3 at kRate. The LAME tag (encoder delay and padding) is written into the first frame
// after the flush, so decoders that honour it give back exactly s.size() samples.
// Mono, variable bit rate at LAME's quality scale (0 best, 9 smallest), with the LAME tag that
// gives decoders the exact length.
bool writeMp3(const std::filesystem::path& path, const Samples& s, int vbrQuality);

// Mono 16-bit PCM WAV at kRate.
bool writeWav(const std::filesystem::path& path, const Samples& s);

}  // namespace assetgen::audio
