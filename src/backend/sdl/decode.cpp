#include "backend/sdl/decode.h"

#include "backend/sdl/mixer_session.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace sdlb {

std::optional<double> decodedDurationMs(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto mtime = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;

  using Key = std::tuple<std::string, std::uintmax_t, fs::file_time_type>;
  static std::map<Key, std::optional<double>> known;
  const Key key{file, size, mtime};
  if (auto it = known.find(key); it != known.end()) return it->second;

  std::optional<double> out;
  if (ensureMixerOpen(true)) {
    // A chunk holds the whole file decoded into the mixer's format: its byte count is the length.
    if (Mix_Chunk* c = Mix_LoadWAV(file.c_str())) {
      out = mixerBytesToMs(openMixerFormat(), c->alen);
      Mix_FreeChunk(c);
    }
  }
  known[key] = out;
  return out;
}

}  // namespace sdlb
