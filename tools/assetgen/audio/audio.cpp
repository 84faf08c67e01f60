// Renders the book's recordings into OUTDIR/audio through the job runner.
#include "audio/audio.h"

#include "audio/audio_files.h"
#include "audio/encoders.h"
#include "audio/verse_render.h"
#include "output/jobs.h"
#include "output/output_file.h"

#include <cstdio>
#include <system_error>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

bool write(const fs::path& file, const audio::Samples& s, int vbrQuality) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return file.extension() == ".wav" ? audio::writeWav(file, s) : audio::writeMp3(file, s, vbrQuality);
}

}  // namespace

int generateAudio(const fs::path& out) {
  const auto& files = audio::audioFiles();
  std::vector<Job> jobs;
  bool verses = false;
  for (const audio::AudioFile& f : files) {
    if (upToDate(out / audio::outputPath(f))) continue;
    verses = verses || f.verse;
    jobs.push_back({audio::outputPath(f), 0, [&f](const fs::path& to) { return write(to, f.render(), f.vbrQuality); }});
  }
  // A voice espeak-ng lacks would leave the verses silent or in another language's voice.
  if (verses) {
    const std::vector<std::string> missing = audio::missingVoices(singalong::songLyrics());
    for (const std::string& voice : missing)
      std::fprintf(stderr, "farmchorus-assets: espeak-ng has no voice %s; no verse is written\n", voice.c_str());
    if (!missing.empty()) return static_cast<int>(missing.size());
  }
  // The singer sings every verse in one pass before the workers render them.
  if (verses) audio::singAllVersesInOrder();
  const JobReport report = runJobs(out, std::move(jobs));
  if (report.written + report.failed > 0)
    std::printf("farmchorus-assets: %d of %zu recordings written\n", report.written, files.size());
  return report.failed;
}

}  // namespace assetgen
