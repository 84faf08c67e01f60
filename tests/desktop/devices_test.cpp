/*
 * Runs the WAV writer, the photo folder, the mixer and the capture recorder on real files, with a
 * fresh folder for each test. The file tests let a save finish, fail or break off, and then expect
 * either the complete new file or just what was there before, with no temporary file beside it.
 * The mixer tests give each play an id and ask takeFinished which ids have ended. Tests of the
 * recorder alone are skipped where capture cannot start.
 */
#include "backend/desktop/capture_recorder.h"
#include "backend/desktop/mixer_device.h"
#include "render/capture/photo_capture.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/log.h"
#include "platform/system/files.h"
#include "render/capture/capture.h"
#include "support/test_files.h"
#include "support/file_size_limit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a comparison
// with "old recording" also fails when the file is gone.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WavWriter, FinishedFileIsAValidWavThatReplacesTheOld) {
  const fs::path d = render::test::freshDir("wav");
  const std::string target = (d / "page_19.pcm").string();
  std::ofstream(target) << "old recording";
  plat::WavWriter w;
  ASSERT_TRUE(w.open(target, 44100, 1));
  std::vector<std::int16_t> pcm(4410, 1000);
  ASSERT_TRUE(w.write(pcm.data(), pcm.size() * 2));
  EXPECT_EQ(slurp(target), "old recording");  // untouched while recording
  ASSERT_TRUE(w.finish());
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV(target.c_str(), &wavFormat, &buf, &len), nullptr) << SDL_GetError();
  EXPECT_EQ(wavFormat.freq, 44100);
  EXPECT_EQ(wavFormat.channels, 1);
  // SDL reports the samples without the WAV header: 4410 mono samples of 2 bytes are 8820 bytes.
  EXPECT_EQ(len, 8820u);
  SDL_FreeWAV(buf);
  EXPECT_FALSE(fs::exists(plat::partialFileOf(target)));
}

TEST(WavWriter, AnInterruptedRecordingKeepsThePreviousFile) {
  const fs::path d = render::test::freshDir("wav_cut");
  const std::string target = (d / "page_19.pcm").string();
  std::ofstream(target) << "old recording";
  {
    // The inner block makes the destructor run before the checks. By then 200 bytes have been
    // handed to write, and they must vanish with the partial file.
    plat::WavWriter w;
    ASSERT_TRUE(w.open(target, 44100, 1));
    std::int16_t s[100] = {};
    w.write(s, sizeof s);
  }  // destroyed without finish
  EXPECT_EQ(slurp(target), "old recording");
  EXPECT_FALSE(fs::exists(plat::partialFileOf(target)));
  plat::WavWriter bad;
  EXPECT_FALSE(bad.open((d / "missing" / "x.pcm").string(), 44100, 1));
}

TEST(PhotoFolder, NamesAreUniqueAndNothingIsOverwritten) {
  const fs::path d = render::test::freshDir("photos");
  // A fixed time gives each pass the same date, so only the number can keep the names apart: pass
  // 0 must get number 1 and pass 2 number 3.
  const std::time_t seconds = 1'800'000'000;
  std::tm when{};
  gmtime_r(&seconds, &when);
  for (int i = 0; i < 3; ++i) {
    const std::string temp = (d / ".tmp").string();
    std::ofstream(temp) << "picture " << i;
    auto got = plat::claimPhotoName(d.string(), temp, when, "Coro de la granja");
    ASSERT_TRUE(got);
    EXPECT_EQ(fs::path(*got).filename().string(), plat::photoName(when, i + 1, "Coro de la granja"));
    EXPECT_FALSE(fs::exists(temp));
  }
  EXPECT_EQ(slurp(d / plat::photoName(when, 1, "Coro de la granja")), "picture 0");
  EXPECT_EQ(plat::photoName(when, 2, "Coro de la granja").rfind("Coro de la granja 20", 0), 0u);
  EXPECT_NE(plat::photoName(when, 2, "Coro de la granja").find(" (2).png"), std::string::npos);
}

TEST(PhotoFolder, ReportsFailureTruthfully) {
  const fs::path d = render::test::freshDir("photos_fail");
  // A plain file stands where the blocked folder's parent would have to be. Making the folder then
  // fails for any user, which taking away permissions would not ensure for root.
  std::ofstream(d / "file") << "x";
  plat::Group stage;
  // A folder that cannot be made, and a capture that produced nothing.
  plat::PhotoFolder blocked((d / "file" / "Farm Chorus").string(), render::photoCapture([](const plat::Group&) {
    return SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  }));
  EXPECT_FALSE(blocked.saveCapture(stage, "Farm Chorus"));
  plat::PhotoFolder blank((d / "ok").string(), render::photoCapture([](const plat::Group&) -> SDL_Surface* { return nullptr; }));
  EXPECT_FALSE(blank.saveCapture(stage, "Farm Chorus"));
  plat::PhotoFolder good((d / "ok").string(), render::photoCapture([](const plat::Group&) {
    return SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  }));
  auto path = good.saveCapture(stage, "Farm Chorus");
  ASSERT_TRUE(path);
  EXPECT_TRUE(fs::exists(*path));
  // The blank and the good folder share one path, so a count of one also shows that the failed
  // capture left nothing there.
  EXPECT_EQ(std::distance(fs::directory_iterator(d / "ok"), fs::directory_iterator{}), 1);
}

// A picture whose PNG is well over 100 KiB: noise does not compress.
SDL_Surface* noise() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
  std::uint32_t x = 12345;
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  // Unsigned arithmetic wraps on overflow, so the sequence is well defined and the picture is the
  // same on each run.
  for (int i = 0; i < 512 * 512; ++i) px[i] = (x = x * 1664525u + 1013904223u);
  return s;
}

// The photo folder with the desktop's capture and with the headless one, both through the same PNG writer.
std::vector<std::pair<const char*, std::function<std::unique_ptr<plat::PhotoFolder>(const std::string&)>>> folders() {
  return {
      {"desktop", [](const std::string& dir) {
         return std::make_unique<plat::PhotoFolder>(dir, render::photoCapture([](const plat::Group&) { return noise(); }));
       }},
      {"headless", [](const std::string& dir) {
         return std::make_unique<plat::PhotoFolder>(dir, [](const plat::Group&, const std::string& png) {
           return render::writePicture(noise(), png);
         });
       }},
  };
}

TEST(PhotoFolder, OnAFullDiskNothingIsReportedSavedAndNothingIsLeftBehind) {
  plat::Group stage;
  for (const auto& [kind, make] : folders()) {
    // With room for 0 bytes the very first write fails. With 100 KiB the failure comes when part
    // of the picture is already written, which is when a cut file could be left.
    for (const rlim_t room : {rlim_t(0), rlim_t(100 * 1024)}) {
      SCOPED_TRACE(std::string(kind) + ", room for " + std::to_string(room) + " bytes");
      const fs::path d = render::test::freshDir("photos_full");
      auto folder = make(d.string());
      std::optional<std::string> saved;
      {
        // The limit holds for this block only. The same folder object must save normally once it
        // is lifted, so a failed save may leave no lasting state behind.
        testsupport::FileSizeLimit fullDisk(room);
        saved = folder->saveCapture(stage, "Farm Chorus");
      }
      EXPECT_FALSE(saved);
      EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator{}), 0) << "no empty, cut or temporary file";
      saved = folder->saveCapture(stage, "Farm Chorus");  // room again
      ASSERT_TRUE(saved);
      // Over 200 KiB means the picture could not have fitted in either room, so both sizes above
      // really put the failure to the test.
      EXPECT_GT(fs::file_size(*saved), 200u * 1024);
      SDL_Surface* back = IMG_Load(saved->c_str());
      ASSERT_NE(back, nullptr) << IMG_GetError();
      EXPECT_EQ(back->w, 512);
      SDL_FreeSurface(back);
      EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator{}), 1);
    }
  }
}

// On the dummy driver: what is reported (or not) right after each call, without waiting.
TEST(MixerDevice, ReportsOnlyPlaysThatEndedOnTheirOwn) {
  const fs::path d = render::test::freshDir("mixer");
  const std::string f = (d / "long.wav").string();
  render::test::writeWav(f, 44100, 2, 44100 * 10);
  desktop::MixerDevice dev;
  ASSERT_TRUE(dev.isOpen());
  EXPECT_LE(dev.format().frequency, 48000);
  auto ms = dev.load(1, f, true);
  ASSERT_TRUE(ms);
  EXPECT_NEAR(*ms, 10000, 0.1);
  // The bound counts 10 s at 44100 Hz, 441000 frames, times the device's bytes per frame, less one
  // percent. A 48000 Hz device passes easily, with about 480000 frames.
  EXPECT_GE(dev.decodedBytes(), 44100u * 10 * static_cast<unsigned>(dev.format().frameBytes) * 99 / 100);
  EXPECT_FALSE(dev.load(2, (d / "absent.wav").string(), false));

  std::vector<std::uint64_t> done;
  // The last argument is the id that takeFinished reports. Plays 11 and 12 are cut off by a
  // replacement and a halt, 13 by the unload, so only 14 may appear in done.
  dev.play(3, 1, 0, 0, 11);
  dev.play(3, 1, 0, 0, 12);  // replaces the first: its "finished" must not be reported
  dev.halt(3);               // halting reports nothing either
  dev.play(4, 1, -1, 500, 13);
  dev.setVolume(4, 0.5);
  dev.play(5, 99, 0, 0, 14);  // unknown sound: ends at once
  dev.unload(1);              // still playing on channel 4: silenced, then freed
  dev.takeFinished(0, done);
  EXPECT_EQ(done, std::vector<std::uint64_t>{14});
  EXPECT_EQ(Mix_Playing(3), 0);
}

}  // namespace

namespace {

TEST(CaptureRecorder, WritesAWavOnlyWhenStoppedAndRefusesASecondStart) {
  const fs::path d = render::test::freshDir("recorder");
  const std::string target = (d / "page_19.pcm").string();
  std::ofstream(target) << "old recording";
  desktop::CaptureRecorder rec;
  if (!rec.start(target)) GTEST_SKIP() << "no capture on this audio driver";
  EXPECT_TRUE(rec.recording());
  EXPECT_FALSE(rec.start(target));
  rec.pump();
  EXPECT_EQ(slurp(target), "old recording");
  bool kept = false;
  // kept is checked on the next line, so stop must have called back by the time it returns.
  rec.stop([&](bool k) { kept = k; });
  EXPECT_TRUE(kept);
  EXPECT_FALSE(rec.recording());
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV(target.c_str(), &wavFormat, &buf, &len), nullptr) << SDL_GetError();
  EXPECT_EQ(wavFormat.channels, 1);
  EXPECT_EQ(wavFormat.freq, desktop::CaptureRecorder::kRate);
  SDL_FreeWAV(buf);
}

// The output device is removed while a loop plays and a take is recorded, then one is added: the
// book goes on silent, opens the added device, the loop is not ended, and the take (whose capture
// device stayed) is kept whole.
TEST(MixerDevice, ARemovedDeviceIsOpenedAgainWhenOneIsAddedWhileATakeRecords) {
  const fs::path d = render::test::freshDir("hot_plug");
  const std::string loop = (d / "loop.wav").string(), target = (d / "page_19.pcm").string();
  render::test::writeWav(loop, 44100, 1, 4410);
  std::ofstream(target) << "old recording";
  std::vector<std::string> lines;
  // setLogSink hands back the previous sink, which is put back at the end because this one refers
  // to lines, a local of the test. The device and the recorder live in the inner block, so they
  // are destroyed while this sink is still in place.
  const auto before = plat::setLogSink([&lines](std::string_view l) { lines.emplace_back(l); });
  {
    desktop::MixerDevice dev;
    desktop::CaptureRecorder rec;
    ASSERT_TRUE(dev.isOpen());
    // Where capture cannot start, the output device is still tested and only the checks of the
    // take are left out.
    const bool recording = rec.start(target);
    ASSERT_TRUE(dev.load(1, loop, false));
    dev.play(3, 1, -1, 0, 21);

    SDL_Event e{};
    e.adevice.type = SDL_AUDIODEVICEREMOVED;
    // In SDL's removal event this field is the id of an opened device, so it has to be the mixer's
    // own. In the added event below it is an index into the list of devices instead.
    e.adevice.which = desktop::mixerDeviceId();
    dev.handle(e);
    EXPECT_TRUE(dev.isOpen());  // on the dummy driver
    rec.pump();
    e.adevice.type = SDL_AUDIODEVICEADDED;
    e.adevice.which = 0;
    dev.handle(e);
    EXPECT_TRUE(dev.isOpen());
    std::vector<std::uint64_t> done;
    dev.takeFinished(0, done);
    EXPECT_TRUE(done.empty());  // the loop goes on: it is not reported ended
    if (recording) {
      rec.pump();
      bool kept = false;
      rec.stop([&](bool k) { kept = k; });
      EXPECT_TRUE(kept);
      SDL_AudioSpec wavFormat;
      Uint8* buf = nullptr;
      Uint32 len = 0;
      ASSERT_NE(SDL_LoadWAV(target.c_str(), &wavFormat, &buf, &len), nullptr) << SDL_GetError();
      SDL_FreeWAV(buf);
    }
  }
  plat::setLogSink(before);
  // One line for the loss and one for the return. This is an ASSERT because both elements are read
  // next.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("was removed"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("sound is back"), std::string::npos) << lines[1];
}

TEST(CaptureRecorder, AbandonedRecordingLeavesThePreviousFile) {
  const fs::path d = render::test::freshDir("recorder_cut");
  const std::string target = (d / "page_19.pcm").string();
  std::ofstream(target) << "old recording";
  {
    // Leaving the block destroys the recorder without a stop, so the take must be dropped and not
    // put in the old file's place.
    desktop::CaptureRecorder rec;
    if (!rec.start(target)) GTEST_SKIP() << "no capture on this audio driver";
  }
  EXPECT_EQ(slurp(target), "old recording");
  EXPECT_FALSE(fs::exists(plat::partialFileOf(target)));
}

}  // namespace
