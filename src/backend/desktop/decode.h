#pragma once
// Exact lengths of sound files, found by decoding them.
#include <optional>
#include <string>

namespace desktop {

// Duration of a WAV, MP3 or OGG file in ms, by decoding it whole; nothing for a missing or
// undecodable file. Opens the mixer on SDL's "dummy" driver when no audio device is open yet.
// Results are remembered per file (path, size and modification time). Main thread only.
std::optional<double> decodedDurationMs(const std::string& file);

}  // namespace desktop
