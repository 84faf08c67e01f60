/*
 * Encodes a finished buffer as MP3 or WAV and puts it in place only once it is complete. writeMp3
 * streams through LAME into a temporary file and leaves the outcome to finish, which either moves
 * it to its final name or removes it; writeWav builds the whole file in memory and hands it to
 * writeReplacing. Failures come back as false.
 */
#include "audio/encoders.h"

#include "output/output_file.h"
#include "platform/audio/wav_file.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace assetgen::audio {

namespace {

bool finish(std::FILE* f, const std::filesystem::path& temp, const std::filesystem::path& path, bool ok) {
  // The calls stand left of ok so that they run even after a failed encode; the handle must be
  // closed before the file is moved or removed.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) return replaceWith(temp, path);
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  std::fprintf(stderr, "farmchorus-assets: could not write %s\n", path.c_str());
  return false;
}

std::int16_t toPcm16(float x) {
  // Clamping comes first, because a sample above 1 would not fit in 16 bits; 0.5 becomes 16384.
  return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool writeMp3(const std::filesystem::path& path, const Samples& s, int vbrQuality) {
  lame_global_flags* gf = lame_init();
  if (!gf) return false;
  lame_set_in_samplerate(gf, kRate);
  lame_set_out_samplerate(gf, kRate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_VBR(gf, vbr_mtrh);
  lame_set_VBR_quality(gf, static_cast<float>(vbrQuality));
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return false;
  }
  const std::filesystem::path temp = tempFor(path);
  // "w+b": the tag is written back over the first frame once the stream is complete.
  std::FILE* f = std::fopen(temp.c_str(), "w+b");
  if (!f) {
    lame_close(gf);
    std::fprintf(stderr, "farmchorus-assets: could not open %s\n", temp.c_str());
    return false;
  }
  bool ok = true;
  constexpr int kChunk = 8192;
  // LAME's stated worst case for one call, 1.25 bytes a sample plus 7200: 17440 bytes here.
  std::vector<unsigned char> mp3(static_cast<std::size_t>(1.25 * kChunk + 7200));
  for (std::size_t at = 0; at < s.size() && ok; at += kChunk) {
    const int n = static_cast<int>(std::min<std::size_t>(kChunk, s.size() - at));
    const int bytes = lame_encode_buffer_ieee_float(gf, s.data() + at, nullptr, n, mp3.data(), static_cast<int>(mp3.size()));
    ok = bytes >= 0 && std::fwrite(mp3.data(), 1, bytes, f) == static_cast<std::size_t>(bytes);
  }
  if (ok) {
    const int bytes = lame_encode_flush(gf, mp3.data(), static_cast<int>(mp3.size()));
    ok = bytes >= 0 && std::fwrite(mp3.data(), 1, bytes, f) == static_cast<std::size_t>(bytes);
  }
  // Needs both the encoder's totals and the open file, so it comes after the flush and before
  // lame_close and finish.
  if (ok) lame_mp3_tags_fid(gf, f);
  lame_close(gf);
  return finish(f, temp, path, ok);
}

bool writeWav(const std::filesystem::path& path, const Samples& s) {
  std::vector<std::int16_t> pcm(s.size());
  std::transform(s.begin(), s.end(), pcm.begin(), toPcm16);
  return writeReplacing(path, plat::wavFile(kRate, 1, pcm));
}

}  // namespace assetgen::audio
