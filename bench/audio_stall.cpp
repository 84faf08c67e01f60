// What loading and releasing verses costs the audio output while a loop plays: the longest gap
// between two mixer callbacks (a callback held up is a gap on a sound card), and the longest
// hold of SDL's audio lock by anyone but the audio thread (the callback waits for it). Uses the
// book's generated recordings. Run with SDL_AUDIODRIVER=disk (SDL_DISKAUDIOFILE=/dev/null) or
// dummy: both call back in real time, one buffer at a time. Then the resident memory over rounds
// of loading and releasing every recording: releases must give the samples back.
#include "backend/desktop/mixer_device.h"
#include "desktop/audio_lock_probe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxCallbacks = 1 << 16;
std::array<long long, kMaxCallbacks> stamps{};
std::atomic<std::size_t> count{0};

void onMix(void*, Uint8*, int) {
  const std::size_t i = count.fetch_add(1);
  if (i < kMaxCallbacks) stamps[i] = Clock::now().time_since_epoch().count();
}

long residentKb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double sinceMs(long long from, long long to) { return static_cast<double>(to - from) / 1e6; }

struct Figures {
  double gapMs = 0, holdMs = 0;
  std::uint64_t underLock = 0;
};

// Runs `work`, lets the output run on 100 ms, and reports what happened from its start.
Figures measure(const std::function<void()>& work) {
  audioprobe::reset();
  const std::size_t first = count.load();
  work();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::size_t last = std::min(count.load(), kMaxCallbacks);
  Figures f;
  for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i) f.gapMs = std::max(f.gapMs, sinceMs(stamps[i - 1], stamps[i]));
  const auto s = audioprobe::stats();
  f.holdMs = s.longestHoldMs;
  f.underLock = s.decodesUnderLock;
  return f;
}

void report(const char* what, std::vector<Figures> runs) {
  auto byGap = runs;
  std::sort(byGap.begin(), byGap.end(), [](auto& a, auto& b) { return a.gapMs < b.gapMs; });
  auto byHold = runs;
  std::sort(byHold.begin(), byHold.end(), [](auto& a, auto& b) { return a.holdMs < b.holdMs; });
  std::uint64_t under = 0;
  for (const auto& r : runs) under += r.underLock;
  std::printf("%-34s callback gap median %6.1f max %6.1f ms | lock hold median %6.2f max %6.2f ms | decode calls under lock %llu\n",
              what, byGap[byGap.size() / 2].gapMs, byGap.back().gapMs, byHold[byHold.size() / 2].holdMs,
              byHold.back().holdMs, static_cast<unsigned long long>(under));
}

}  // namespace

int main() {
  const std::string audio = std::string(FARM_ASSETS_DIR) + "/audio/";
  if (!std::filesystem::exists(audio + "hiphop/hiphop_cow.mp3")) {
    std::printf("the book's recordings are not generated in this build\n");
    return 1;
  }
  desktop::MixerDevice dev;
  if (!dev.isOpen()) return 1;
  if (!audioprobe::active()) {
    std::printf("the lock probe is not linked in (the program must export its symbols)\n");
    return 1;
  }
  Mix_SetPostMix(onMix, nullptr);
  std::printf("driver %s, %d Hz; buffer %.1f ms\n", SDL_GetCurrentAudioDriver(), dev.format().frequency,
              desktop::MixerDevice::kBufferFrames * 1000.0 / dev.format().frequency);

  // A page: its loop plays while the next verse is loaded.
  dev.load(1, audio + "hiphop/hiphop_loop.mp3", true);
  dev.decodedBytes();
  dev.play(3, 1, -1, 0, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  const int runs = 5;
  std::vector<Figures> idle, verse21, verse80, preload, sound, release;
  for (int i = 0; i < runs; ++i) {
    idle.push_back(measure([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }));
    verse21.push_back(measure([&] {
      dev.load(2, audio + "traditional/traditional_horse_verse.mp3", true);
      dev.decodedBytes();
    }));
    verse80.push_back(measure([&] {
      dev.load(4, audio + "hiphop/hiphop_cow.mp3", true);
      dev.decodedBytes();
    }));
    // A verse page: its verse plays; 5 s in, the next page's verse is preloaded.
    dev.play(1, 4, 0, 0, 100 + static_cast<std::uint64_t>(i));
    preload.push_back(measure([&] {
      dev.load(5, audio + "hiphop/hiphop_horse.mp3", true);
      dev.decodedBytes();
    }));
    sound.push_back(measure([&] { dev.load(6, audio + "animals/Horse.mp3", false); }));
    // Leaving the page: the playing verse and the preload are released.
    release.push_back(measure([&] {
      dev.unload(4);
      dev.unload(5);
      dev.unload(2);
      dev.unload(6);
    }));
  }
  report("loop only (no load)", idle);
  report("load 21 s verse (stream)", verse21);
  report("load 80 s verse (stream)", verse80);
  report("preload next verse, verse playing", preload);
  report("load animal call (sound)", sound);
  report("release four sounds", release);
  Mix_SetPostMix(nullptr, nullptr);

  std::vector<std::string> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(audio))
    if (e.path().extension() == ".mp3") all.push_back(e.path().string());
  std::printf("resident memory at the start of the rounds: %.1f MB\n", residentKb() / 1024.0);
  for (int round = 1; round <= 3; ++round) {
    int id = 100;
    for (const auto& f : all) dev.load(id++, f, true);
    const double peak = static_cast<double>(dev.decodedBytes()) / 1e6;
    const long loadedKb = residentKb();
    for (int i = 100; i < id; ++i) dev.unload(i);
    std::printf("round %d: %zu recordings, %.1f MB of samples held, resident %.1f MB; all released: %.1f MB held, "
                "resident %.1f MB\n",
                round, all.size(), peak, loadedKb / 1024.0, static_cast<double>(dev.decodedBytes()) / 1e6,
                residentKb() / 1024.0);
  }
  return 0;
}
