// Tap to sound: from the play call (what a tap handler does) to the chunk's first mix in the
// audio callback, on the configured audio driver. Also the memory an 80 s decoded verse takes.
#include "backend/desktop/mixer_device.h"
#include "platform/audio/wav_file.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
std::atomic<long long> firstMix{0};

void onMix(int, void*, int, void*) {
  long long none = 0;
  firstMix.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
}

void writeWav(const std::string& file, double seconds) {
  const int rate = 44100, frames = static_cast<int>(rate * seconds);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
  const std::string wav = plat::wavFile(rate, 2, pcm);
  std::ofstream(file, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
}

long rssKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "farm_bench_audio";
  std::filesystem::create_directories(dir);
  const std::string click = (dir / "click.wav").string(), verse = (dir / "verse.wav").string();
  writeWav(click, 0.05);
  writeWav(verse, 80);

  desktop::MixerDevice dev;
  if (!dev.isOpen()) return 1;
  std::printf("driver %s, %d Hz, %d channels\n", SDL_GetCurrentAudioDriver(), dev.format().frequency, dev.format().channels);
  dev.load(1, click, false);

  std::vector<double> ms;
  std::vector<std::uint64_t> done;
  for (int i = 0; i < 100; ++i) {
    firstMix = 0;
    Mix_RegisterEffect(1, onMix, nullptr, nullptr);
    const auto tap = Clock::now();
    dev.play(2, 1, 0, 0, static_cast<std::uint64_t>(i + 1));
    while (firstMix == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::duration(firstMix.load()) - tap.time_since_epoch()).count());
    for (done.clear(); done.empty(); dev.takeFinished(0, done)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Mix_UnregisterAllEffects(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 7));  // taps at no fixed phase
  }
  std::sort(ms.begin(), ms.end());
  std::printf("tap to first mix: p50 %.2f ms, p99 %.2f ms, max %.2f ms (100 taps)\n", ms[50], ms[98], ms.back());

  const long before = rssKb();
  const auto t0 = Clock::now();
  auto len = dev.load(2, verse, true);
  const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  const double bytes = static_cast<double>(dev.decodedBytes());  // waits for the decoding
  const double decodedMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::printf("80 s verse: %.0f ms long; load returned after %.1f ms, decoded after %.0f ms; %.1f MB of samples, "
              "resident memory +%.1f MB\n",
              len.value_or(0), loadMs, decodedMs, bytes / 1e6, (rssKb() - before) / 1024.0);
  return 0;
}
