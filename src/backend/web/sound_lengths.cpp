/*
 * Answers a sound file's length in milliseconds, first from the table the constructor loaded for
 * files under the assets folder, then from the file's own WAV header, and with nothing when
 * neither gives one.
 */
#include "backend/web/sound_lengths.h"

#include "platform/audio/wav_layout.h"
#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace web {

SoundLengths::SoundLengths(const std::string& tableFile, std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
  std::ifstream in(tableFile);
  // With exceptions off, a missing or malformed file gives a discarded value, which is_object()
  // turns away below.
  const auto table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_object()) {
    plat::log("sound lengths: no table at " + tableFile + "; only WAV files have lengths");
    return;
  }
  for (const auto& [file, ms] : table.items())
    if (ms.is_number()) table_[file] = ms.get<double>();
}

std::optional<double> SoundLengths::operator()(const std::string& file) const {
  const std::string prefix = assetsDir_ + "/";
  if (file.compare(0, prefix.size(), prefix) == 0)
    if (auto it = table_.find(file.substr(prefix.size())); it != table_.end()) return it->second;
  std::ifstream in(file, std::ios::binary);
  const auto wav = in ? plat::readWavLayout(in) : std::nullopt;
  if (!wav || wav->frameBytes() == 0 || wav->rate <= 0) return std::nullopt;
  // Resampled to the mixer's rate with the frame count rounded, as the desktop decoder does.
  constexpr std::uint64_t kMixerRate = 44100;
  const std::uint64_t frames = wav->dataBytes / wav->frameBytes(), rate = static_cast<std::uint64_t>(wav->rate);
  // Adding rate / 2 rounds to the nearest frame: 1000 frames at 48000 Hz make 918.75, counted as
  // 919, or about 20.84 ms.
  const std::uint64_t mixed = (frames * kMixerRate + rate / 2) / rate;
  return 1000.0 * static_cast<double>(mixed) / kMixerRate;
}

}  // namespace web
