/*
 * Measures a sound by its decoded size, behind a cache that lasts as long as the process, so an
 * unchanged file is decoded once.
 */
#include "backend/desktop/decode.h"

#include "backend/desktop/mixer_session.h"
#include "backend/desktop/sound_decoder.h"

#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace desktop {

std::optional<double> decodedDurationMs(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto mtime = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;

  using Key = std::tuple<std::string, std::uintmax_t, fs::file_time_type>;
  static std::map<Key, std::optional<double>> known;
  // Size and modification time are part of the key, so a file that is recorded anew misses its old
  // entry.
  const Key key{file, size, mtime};
  if (auto it = known.find(key); it != known.end()) return it->second;

  std::optional<double> out;
  if (ensureMixerOpen(true)) {
    // Decoded as the mixer device decodes it: the byte count in the mixer's format is the length.
    const MixerFormat fmt = openMixerFormat();
    if (auto pcm = decodeSound(file, fmt); pcm && pcm->size() > 0)
      out = mixerBytesToMs(fmt, static_cast<unsigned>(pcm->size()));
  }
  // An empty result is remembered too, which spares decoding an unreadable file again.
  known[key] = out;
  return out;
}

}  // namespace desktop
