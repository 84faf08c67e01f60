// Tap to sound: from the play call (what a tap handler does) to the chunk's first mix in the
// audio callback, on the configured audio driver. Also the memory an 80 s decoded verse takes.
// With a display and xdotool: in a real window, from the X release of a click to the first mix of
// the sound played on it, for blocks of 512 and of 256 frames; then, for each, the blocks mixed
// late (later than a sound card holding one block more could wait) while a sound plays for
// SECONDS (the first argument, default 10; 300 for the five-minute run).
//   bench_audio_latency [SECONDS]
#include "backend/desktop/mixer_device.h"
#include "platform/audio/wav_file.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <string>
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
// Clock ticks at the chunk's first mix, zero while none has happened. The audio thread writes it
// and main polls it, hence the atomic.
std::atomic<long long> firstMix{0};

void onMix(int, void*, int, void*) {
  long long none = 0;
  // The exchange succeeds only while the value is still zero, so the chunk's later buffers leave
  // the first stamp alone.
  firstMix.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
}

void writeWav(const std::string& file, double seconds) {
  const int rate = 44100, frames = static_cast<int>(rate * seconds);
  // Two interleaved samples per frame: 80 s is 3,528,000 frames, so 7,056,000 samples or about
  // 14.1 MB.
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
  const std::string wav = plat::wavFile(rate, 2, pcm);
  std::ofstream(file, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
}

long rssKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  // The second statm field counts resident pages, so with 4096-byte pages 1000 of them give 4000
  // KB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Clicks the window once, from a thread of its own as xdotool takes a few ms to start.
std::thread clickLater(const std::string& window, int delayMs) {
  return std::thread([window, delayMs] {
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    const std::string cmd = "xdotool mousemove --window " + window + " 50 50 click 1";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "xdotool failed\n");
  });
}

std::string windowId(const char* title) {
  const std::string cmd = std::string("xdotool search --sync --name '") + title + "'";
  std::FILE* p = popen(cmd.c_str(), "r");
  char id[64] = {};
  if (!p) return {};
  if (!std::fgets(id, sizeof id, p)) id[0] = 0;
  pclose(p);
  std::string s = id;
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

void inWindow(const std::string& click, double seconds) {
  if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null") != 0) {
    std::printf("no display or no xdotool: the window's figures are skipped\n");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  const char* title = "farm audio latency";
  SDL_Window* window = SDL_CreateWindow(title, 0, 0, 200, 200, SDL_WINDOW_SHOWN);
  const std::string id = window ? windowId(title) : "";
  if (id.empty()) {
    std::printf("no window\n");
    return;
  }
  for (const int frames : {512, 256}) {
    std::vector<double> ms;
    {
      desktop::MixerDevice dev(frames, frames);  // never lengthened: each size measured
      dev.load(1, click, false);
      std::vector<std::uint64_t> done;
      for (int i = 0; i < 40; ++i) {
        std::thread clicker = clickLater(id, 5 + i % 7);
        SDL_Event e;
        double released = 0;
        while (released == 0)
          if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_MOUSEBUTTONUP) released = Clock::now().time_since_epoch().count();
        firstMix = 0;
        Mix_RegisterEffect(1, onMix, nullptr, nullptr);
        dev.play(2, 1, 0, 0, static_cast<std::uint64_t>(i + 1));
        while (firstMix == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        ms.push_back((static_cast<double>(firstMix.load()) - released) / 1e6);
        clicker.join();
        for (done.clear(); done.empty(); dev.takeFinished(0, done)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Mix_UnregisterAllEffects(1);
      }
      const long long lateBefore = dev.clock().lateBlocks(), blocksBefore = dev.clock().blocksMixed();
      dev.play(3, 1, -1, 0, 1000);
      const auto end = Clock::now() + std::chrono::duration<double>(seconds);
      std::vector<std::uint64_t> ignored;
      while (Clock::now() < end) {  // the main thread waits for events as the book's loop does
        SDL_Event e;
        SDL_WaitEventTimeout(&e, 16);
        dev.takeFinished(0, ignored);
      }
      std::sort(ms.begin(), ms.end());
      std::printf("window, %d-frame blocks (%.1f ms): X release to first mix p50 %.2f ms, max %.2f ms (40 clicks); "
                  "%lld of %lld blocks late in %.0f s\n",
                  frames, frames * 1000.0 / dev.format().frequency, ms[20], ms.back(), dev.clock().lateBlocks() - lateBefore,
                  dev.clock().blocksMixed() - blocksBefore, seconds);
    }
  }
  SDL_DestroyWindow(window);
}

}  // namespace

int main(int argc, char** argv) {
  const auto dir = std::filesystem::temp_directory_path() / "farm_bench_audio";
  std::filesystem::create_directories(dir);
  const std::string click = (dir / "click.wav").string(), verse = (dir / "verse.wav").string();
  writeWav(click, 0.05);
  writeWav(verse, 80);
  {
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
  }  // the device closes: the window's runs open their own
  inWindow(click, argc > 1 ? std::atof(argv[1]) : 10);
  return 0;
}
