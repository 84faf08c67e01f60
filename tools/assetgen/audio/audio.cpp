// Renders the book's recordings into OUTDIR/audio, on two workers, skipping files that are newer
// than the generator itself.
#include "audio/audio.h"

#include "audio/audio_files.h"
#include "audio/encoders.h"
#include "audio/verse_render.h"

#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

bool upToDate(const fs::path& file, fs::file_time_type generatorTime) {
  std::error_code ec;
  const fs::file_time_type t = fs::last_write_time(file, ec);
  return !ec && t > generatorTime;
}

bool write(const fs::path& file, const audio::Samples& s) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return file.extension() == ".wav" ? audio::writeWav(file, s) : audio::writeMp3(file, s);
}

}  // namespace

int generateAudio(const fs::path& out) {
  std::error_code ec;
  const fs::file_time_type generatorTime = fs::last_write_time("/proc/self/exe", ec);
  const auto& files = audio::audioFiles();
  std::vector<const audio::AudioFile*> todo;
  for (const audio::AudioFile& f : files)
    if (ec || !upToDate(out / audio::outputPath(f), generatorTime)) todo.push_back(&f);

  for (const audio::AudioFile* f : todo)
    if (f->verse) {
      audio::singAllVersesInOrder();
      break;
    }

  std::atomic<std::size_t> next{0};
  std::atomic<int> failures{0};
  auto work = [&] {
    for (std::size_t i = next++; i < todo.size(); i = next++)
      if (!write(out / audio::outputPath(*todo[i]), todo[i]->render())) ++failures;
  };
  std::thread helper(work);
  work();
  helper.join();
  if (!todo.empty()) std::printf("farmchorus-assets: %zu of %zu recordings written\n", todo.size() - failures, files.size());
  return failures;
}

}  // namespace assetgen
